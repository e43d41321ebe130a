/*
 * Maps the class names of ten toast dialogs to functions that construct them, so that tests can
 * loop over the toasts or build one from a test row. Both public functions read the same table, so
 * a row added there reaches the name list and the construction alike.
 */
#include "AllToasts.h"

#include "ConnectFailedToastDialog.h"
#include "MirrorContradictToastDialog.h"
#include "MirrorControlRefusedToastDialog.h"
#include "MirrorInviteToastDialog.h"
#include "MirrorPreviewRequestToastDialog.h"
#include "MirrorRequestRefusedToastDialog.h"
#include "MirrorRequestTimeoutToastDialog.h"
#include "MirrorRequestToastDialog.h"
#include "PassWordToastDialog.h"
#include "ShareItemsErrorToastDialog.h"

#include <functional>
#include <map>

namespace {

// The signature is the same for each toast class, which lets one table hold all instantiations.
// The caller owns the result, as it has no parent.
template <class Toast>
ToastDialog *build()
{
    return new Toast(nullptr);
}

const std::map<QString, std::function<ToastDialog *()>> &factories()
{
    // Built on the first call and then shared. The map sorts by key, so names come out
    // alphabetically, ConnectFailedToastDialog first, not in the order written here.
    static const std::map<QString, std::function<ToastDialog *()>> table = {
        { QStringLiteral("MirrorRequestToastDialog"), build<MirrorRequestToastDialog> },
        { QStringLiteral("MirrorRequestRefusedToastDialog"), build<MirrorRequestRefusedToastDialog> },
        { QStringLiteral("MirrorControlRefusedToastDialog"), build<MirrorControlRefusedToastDialog> },
        { QStringLiteral("MirrorRequestTimeoutToastDialog"), build<MirrorRequestTimeoutToastDialog> },
        { QStringLiteral("MirrorInviteToastDialog"), build<MirrorInviteToastDialog> },
        { QStringLiteral("ShareItemsErrorToastDialog"), build<ShareItemsErrorToastDialog> },
        { QStringLiteral("ConnectFailedToastDialog"), build<ConnectFailedToastDialog> },
        { QStringLiteral("PassWordToastDialog"), build<PassWordToastDialog> },
        { QStringLiteral("MirrorPreviewRequestToastDialog"), build<MirrorPreviewRequestToastDialog> },
        { QStringLiteral("MirrorContradictToastDialog"), build<MirrorContradictToastDialog> },
    };
    return table;
}

} // namespace

QStringList allToastNames()
{
    QStringList names;
    for (const auto &entry : factories())
        names.append(entry.first);
    return names;
}

ToastDialog *makeToast(const QString &className)
{
    const auto found = factories().find(className);
    // An unknown name gives null; a known one gives a new object on each call.
    return found == factories().end() ? nullptr : found->second();
}
