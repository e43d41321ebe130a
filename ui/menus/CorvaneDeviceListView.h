#pragma once

#include "receiver_device.h"

#include <QCollator>
#include <QList>
#include <QListWidget>
#include <QMutex>
#include <QSize>

class HistoryConnectDataHelper;

// The receiver list of the main window: discovered receivers in two sections kept sorted
// by name, "My devices" (those the connection history knows, with a remove button) over
// "Available devices". Receivers not seen between two cleanups are dropped; a click on a
// row asks for a connection to that receiver.
class CorvaneDeviceListView : public QListWidget {
    Q_OBJECT
public:
    explicit CorvaneDeviceListView(QWidget *parent);

    // Merges one batch of discovery answers.
    void updateAvailableDevices(const QList<receiver_device> &devices);
    // Drops the receivers no batch has named since the last cleanup.
    void clearUselessDevices();
    // Stops the spinner of the row being connected to.
    void resetLoadingUi();
    void clearAll();
    bool isEmpty() const;
    bool findDeviceByIp(const QString &ip, receiver_device &out);

    const QList<receiver_device> &historyDevices() const { return m_historyList; }
    const QList<receiver_device> &availableDevices() const { return m_availableList; }

public slots:
    void slotRemoveHistoryDevice(receiver_device device);
    void slotSelectHistoryDevice(receiver_device device);
    void slotSelectNormalDevice(receiver_device device);

signals:
    void signalNoDeviceExist();
    void signalDevicesExist();
    void signalConnectHistoryDevice(QString ip, QString mac, QString sn, QString name);
    void signalConnectNormalDevice(QString ip, QString mac, QString sn, QString name);

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    // Row of the "Available devices" title; available entry j is row availableTitleRow() + 1 + j.
    int availableTitleRow() const;
    int sortedPosition(const QList<receiver_device> &list, const receiver_device &device) const;

    void insertHistoryEntry(const receiver_device &device);
    void insertAvailableEntry(const receiver_device &device);
    void removeHistoryEntry(int index);
    void removeAvailableEntry(int index);

    void addRow(int row, QWidget *rowWidget);
    void removeRow(int row);
    void showHistoryTitle();
    void showAvailableTitle();
    void removeHistoryTitle();
    void removeAvailableTitle();

    QList<receiver_device> m_historyList;
    QList<receiver_device> m_availableList;
    QList<receiver_device> m_scanList;
    QMutex m_mutex;
    bool m_historyTitleShown = false;
    bool m_availableTitleShown = false;
    QSize m_rowSize;
    QString m_connectingIp;
    QCollator m_collator;
    HistoryConnectDataHelper *m_history;
};
