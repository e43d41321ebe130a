#pragma once

class QUrl;

// The update check and the installer package travel over https only: the package is run
// once its digest matches, and that digest comes with the check's answer. Plain http is
// accepted for this machine's loopback addresses alone (local test services).
bool isAcceptedUpdateUrl(const QUrl &url);
