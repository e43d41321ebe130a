/*
 * Merges discovery batches into two sorted lists and keeps one row widget per entry.
 * updateAvailableDevices picks the section by asking the connection history and notes the receiver
 * in m_scanList; clearUselessDevices later drops the entries that m_scanList lacks and empties it.
 * The rows run history title, history entries, available title, available entries, and row numbers
 * are computed from the lists and the title flags, so lists, flags and rows have to change
 * together. A click stores the address in m_connectingIp, by which resetLoadingUi finds the row
 * again.
 */
#include "CorvaneDeviceListView.h"

#include "DeviceHistoryItemWidget.h"
#include "DeviceNormalItemWidget.h"
#include "DeviceTitleItemWidget.h"
#include "HistoryConnectDataHelper.h"
#include "QsLog.h"
#include "Scale.h"

#include <QMouseEvent>

namespace {

// Answers come from the network: a flood of made-up receivers must not grow the list (a
// row widget each, with its own timer) without end before the next cleanup.
constexpr int kMaxAvailableDevices = 256;

// The same receiver: equal name, address and serial, and equal identifiers when both have one.
bool sameReceiver(const receiver_device &a, const receiver_device &b)
{
    if (a.name != b.name || a.ip != b.ip || a.sn != b.sn)
        return false;
    // A missing identifier counts as a match, so an answer without one adds no second row for a
    // receiver already listed with one.
    return a.mac.isEmpty() || b.mac.isEmpty() || a.mac == b.mac;
}

int indexOf(const QList<receiver_device> &list, const receiver_device &device)
{
    for (int i = 0; i < list.size(); ++i)
        if (sameReceiver(list.at(i), device))
            return i;
    return -1;
}

bool contains(const QList<receiver_device> &list, const receiver_device &device)
{
    return indexOf(list, device) >= 0;
}

// The entry that is the same receiver as device under another name, address or serial: keyed
// by the identifier when both have one, by the address otherwise.
int findChanged(const QList<receiver_device> &list, const receiver_device &device)
{
    for (int i = 0; i < list.size(); ++i) {
        const receiver_device &entry = list.at(i);
        // When both identifiers are known the address is no key at all. With an entry A1 named
        // Hall, an answer A1 named Lobby is a change of that entry, while B2 from the same address
        // is another receiver.
        if (!entry.mac.isEmpty() && !device.mac.isEmpty()) {
            if (entry.mac == device.mac && (entry.ip != device.ip || entry.name != device.name || entry.sn != device.sn))
                return i;
        } else if (entry.ip == device.ip && (entry.name != device.name || entry.sn != device.sn)) {
            return i;
        }
    }
    return -1;
}

} // namespace

CorvaneDeviceListView::CorvaneDeviceListView(QWidget *parent)
    : QListWidget(parent)
{
    m_collator.setLocale(QLocale(QLocale::Chinese, QLocale::AnyCountry));
    m_collator.setCaseSensitivity(Qt::CaseSensitive);
    // With numeric mode off digits are compared one by one, so "TV10" sorts before "TV2".
    m_collator.setNumericMode(false);
    setSelectionMode(QAbstractItemView::NoSelection);
    setFocusPolicy(Qt::NoFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The same 455 by 53 that DeviceItemWidget::setUpRow gives a row widget, so the widget fills
    // its item.
    m_rowSize = QSize(Scale::size(455), Scale::size(53));
    m_history = HistoryConnectDataHelper::instance();
}

void CorvaneDeviceListView::mousePressEvent(QMouseEvent *event)
{
    // The rows take their own clicks; the list never selects or focuses one.
    QWidget::mousePressEvent(event);
}

void CorvaneDeviceListView::updateAvailableDevices(const QList<receiver_device> &devices)
{
    // Emitted before the lock is taken: the mutex is not recursive, and a directly connected slot
    // that calls findDeviceByIp would otherwise block forever.
    if (!devices.isEmpty())
        emit signalDevicesExist();
    QMutexLocker locker(&m_mutex);
    int refused = 0;
    for (const receiver_device &device : devices) {
        if (m_history->isInHistory(device.mac)) {
            // A receiver with a new name or address is taken out here and inserted again below,
            // which also moves it to its new place in the order.
            const int changed = findChanged(m_historyList, device);
            if (changed >= 0)
                removeHistoryEntry(changed);
            // Noted even when the receiver is already listed, or the next cleanup would drop its
            // row.
            if (!contains(m_scanList, device))
                m_scanList.append(device);
            if (!contains(m_historyList, device)) {
                // The receiver may have entered the history since it was listed as available; it
                // leaves that section first so that it is not shown twice.
                const int available = indexOf(m_availableList, device);
                if (available >= 0) {
                    removeAvailableEntry(available);
                    if (m_availableList.isEmpty())
                        removeAvailableTitle();
                }
                showHistoryTitle();
                insertHistoryEntry(device);
            }
        } else {
            // Removing the outdated entry first also frees its place, so a renamed receiver is not
            // refused by a full list.
            const int changed = findChanged(m_availableList, device);
            if (changed >= 0)
                removeAvailableEntry(changed);
            const bool listed = contains(m_availableList, device);
            // At the limit only new receivers are refused. One already listed goes on to be noted
            // as seen, so a full list does not lose its rows at the next cleanup.
            if (!listed && m_availableList.size() >= kMaxAvailableDevices) {
                ++refused;
                continue;
            }
            if (!contains(m_scanList, device))
                m_scanList.append(device);
            if (listed)
                continue;
            // The title goes in before the entry, because the entry's row is counted from the
            // title's.
            showAvailableTitle();
            insertAvailableEntry(device);
        }
    }
    if (refused > 0) {
        QLOG_WARN() << "CorvaneDeviceListView::updateAvailableDevices list full, receivers not listed:" << refused;
    }
}

void CorvaneDeviceListView::clearUselessDevices()
{
    // After a removal the index stays where it is, since the next entry has moved into that place.
    for (int i = 0; i < m_historyList.size();) {
        if (contains(m_scanList, m_historyList.at(i)))
            ++i;
        else
            removeHistoryEntry(i);
    }
    for (int i = 0; i < m_availableList.size();) {
        if (contains(m_scanList, m_availableList.at(i)))
            ++i;
        else
            removeAvailableEntry(i);
    }
    // The titles go after the entries, as entry rows are counted with their title in place.
    if (m_historyList.isEmpty())
        removeHistoryTitle();
    if (m_availableList.isEmpty())
        removeAvailableTitle();
    // Emptied after both passes, so the next period starts with nothing seen. Two cleanups with no
    // batch between them therefore empty the whole list.
    m_scanList.clear();
    if (m_historyList.isEmpty() && m_availableList.isEmpty())
        emit signalNoDeviceExist();
}

void CorvaneDeviceListView::resetLoadingUi()
{
    for (int i = 0; i < m_historyList.size(); ++i) {
        if (m_historyList.at(i).ip != m_connectingIp)
            continue;
        // History entry i stands in row i + 1, below the title in row 0.
        auto *row = qobject_cast<DeviceItemWidget *>(itemWidget(item(i + 1)));
        if (!row)
            continue;
        QLOG_DEBUG() << m_connectingIp << "history reset loading ui";
        row->stopLoading();
        m_connectingIp.clear();
        return;
    }
    const int first = availableTitleRow() + 1;
    for (int i = 0; i < m_availableList.size(); ++i) {
        if (m_availableList.at(i).ip != m_connectingIp)
            continue;
        auto *row = qobject_cast<DeviceItemWidget *>(itemWidget(item(first + i)));
        if (!row)
            continue;
        QLOG_DEBUG() << m_connectingIp << "normal reset loading ui";
        row->stopLoading();
        m_connectingIp.clear();
        return;
    }
}

void CorvaneDeviceListView::clearAll()
{
    m_historyList.clear();
    m_availableList.clear();
    m_scanList.clear();
    // The flags are reset with the rows: a title still marked as shown would not be added again,
    // and later rows would be counted as if it were there.
    m_historyTitleShown = false;
    m_availableTitleShown = false;
    clear();
}

bool CorvaneDeviceListView::isEmpty() const
{
    // Titles count as rows too, so this is false while a title is still in place.
    return count() == 0;
}

bool CorvaneDeviceListView::findDeviceByIp(const QString &ip, receiver_device &out)
{
    // The history section is searched first. The match is copied out under the lock, and out stays
    // untouched when no entry has this address.
    QMutexLocker locker(&m_mutex);
    for (const QList<receiver_device> *list : { &m_historyList, &m_availableList }) {
        for (const receiver_device &device : *list) {
            if (device.ip == ip) {
                out = device;
                return true;
            }
        }
    }
    return false;
}

void CorvaneDeviceListView::slotRemoveHistoryDevice(receiver_device device)
{
    QMutexLocker locker(&m_mutex);
    // The history forgets the receiver even when it has no row here.
    m_history->removeHistoryDevice(device.mac, device.ip, device.name);
    const int index = indexOf(m_historyList, device);
    if (index < 0)
        return;
    removeHistoryEntry(index);
    if (m_historyList.isEmpty())
        removeHistoryTitle();
    // It moves to the other section at once instead of staying away until the next batch.
    if (!contains(m_availableList, device)) {
        showAvailableTitle();
        insertAvailableEntry(device);
    }
}

void CorvaneDeviceListView::slotSelectHistoryDevice(receiver_device device)
{
    QLOG_DEBUG() << "Select History Device ip" << device.ip;
    // Stored before the signal, so that a slot whose attempt fails at once can call resetLoadingUi
    // and find the row.
    m_connectingIp = device.ip;
    emit signalConnectHistoryDevice(device.ip, device.mac, device.sn, device.name);
}

void CorvaneDeviceListView::slotSelectNormalDevice(receiver_device device)
{
    QLOG_DEBUG() << "Select Normal Device ip" << device.ip;
    m_connectingIp = device.ip;
    emit signalConnectNormalDevice(device.ip, device.mac, device.sn, device.name);
}

// With the history title and two history entries in rows 0 to 2 this gives 3, and the first
// available entry is row 4. Without a history title it gives 0. The result is also the place where
// a title not yet shown has to be inserted.
int CorvaneDeviceListView::availableTitleRow() const
{
    // Counted from the title row itself, which for a moment may head an emptied section.
    return m_historyTitleShown ? m_historyList.size() + 1 : 0;
}

// Finds the first entry whose name does not sort before the new one, so a receiver goes in front
// of others with an equal name. An empty list gives 0. This relies on the list being sorted
// already.
int CorvaneDeviceListView::sortedPosition(const QList<receiver_device> &list, const receiver_device &device) const
{
    for (int i = 0; i < list.size(); ++i)
        if (m_collator.compare(list.at(i).name, device.name) >= 0)
            return i;
    return list.size();
}

void CorvaneDeviceListView::insertHistoryEntry(const receiver_device &device)
{
    const int position = sortedPosition(m_historyList, device);
    m_historyList.insert(position, device);
    auto *row = new DeviceHistoryItemWidget(this, device);
    connect(row, &DeviceHistoryItemWidget::signalRemoveHistoryDevice, this,
            &CorvaneDeviceListView::slotRemoveHistoryDevice);
    connect(row, &DeviceHistoryItemWidget::signalSelectHistoryDevice, this,
            &CorvaneDeviceListView::slotSelectHistoryDevice);
    addRow(position + 1, row);
}

void CorvaneDeviceListView::insertAvailableEntry(const receiver_device &device)
{
    const int position = sortedPosition(m_availableList, device);
    m_availableList.insert(position, device);
    auto *row = new DeviceNormalItemWidget(this, device);
    connect(row, &DeviceNormalItemWidget::signalSelectNormalDevice, this,
            &CorvaneDeviceListView::slotSelectNormalDevice);
    addRow(availableTitleRow() + 1 + position, row);
}

void CorvaneDeviceListView::removeHistoryEntry(int index)
{
    m_historyList.removeAt(index);
    removeRow(index + 1);
}

void CorvaneDeviceListView::removeAvailableEntry(int index)
{
    const int row = availableTitleRow() + 1 + index;
    m_availableList.removeAt(index);
    removeRow(row);
}

void CorvaneDeviceListView::addRow(int row, QWidget *rowWidget)
{
    auto *listItem = new QListWidgetItem;
    listItem->setSizeHint(m_rowSize);
    // The item has to be in the list before it can be given a widget. The list owns it from here
    // on.
    insertItem(row, listItem);
    setItemWidget(listItem, rowWidget);
}

void CorvaneDeviceListView::removeRow(int row)
{
    QListWidgetItem *listItem = item(row);
    if (!listItem)
        return;
    // The row widget goes later: the click that removes a row may still run inside it.
    removeItemWidget(listItem);
    // takeItem hands the item over to the caller, so it has to be deleted here.
    delete takeItem(row);
}

void CorvaneDeviceListView::showHistoryTitle()
{
    if (m_historyTitleShown)
        return;
    // This pushes the available section down by one row; the flag set right after makes
    // availableTitleRow count the new row.
    addRow(0, new DeviceTitleItemWidget(this, DeviceTitleItemWidget::HistoryTitle));
    m_historyTitleShown = true;
}

void CorvaneDeviceListView::showAvailableTitle()
{
    if (m_availableTitleShown)
        return;
    addRow(availableTitleRow(), new DeviceTitleItemWidget(this, DeviceTitleItemWidget::AvailableTitle));
    m_availableTitleShown = true;
}

// Call this only once the section is empty. It takes out just the title, and entries left behind
// would no longer stand in the rows that the index arithmetic expects. The same holds for
// removeAvailableTitle.
void CorvaneDeviceListView::removeHistoryTitle()
{
    if (!m_historyTitleShown)
        return;
    removeRow(0);
    m_historyTitleShown = false;
}

void CorvaneDeviceListView::removeAvailableTitle()
{
    if (!m_availableTitleShown)
        return;
    removeRow(availableTitleRow());
    m_availableTitleShown = false;
}
