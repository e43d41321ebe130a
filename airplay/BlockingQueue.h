#pragma once

#include <QQueue>

#include <condition_variable>
#include <mutex>

// Bounded queue between the data server (producer) and the decode thread (consumer). A
// producer that finds it full waits once for room and then appends anyway; a consumer
// waits once for an item and may come back empty-handed. close() wakes both for good.
template <typename T>
class BlockingQueue {
public:
    void setCapacity(int capacity)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_capacity = capacity;
        if (m_threshold > capacity)
            m_threshold = capacity;
    }
    void setThreshold(int threshold)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (threshold <= m_capacity)
            m_threshold = threshold;
    }

    void put(const T &item)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        if (isFull() && !m_closed)
            m_notFull.wait(lock);
        if (m_closed)
            return;
        m_items.enqueue(item);
        if (isEnough())
            m_notEmpty.notify_all();
    }

    T take()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        if (m_items.isEmpty() && !m_closed)
            m_notEmpty.wait(lock);
        if (m_items.isEmpty())
            return T();
        T item = m_items.dequeue();
        if (!isEnough())
            m_notFull.notify_all();
        return item;
    }

    void clear()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_notFull.notify_all();
        m_items.clear();
    }

    void close()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_closed = true;
        m_items.clear();
        m_notFull.notify_all();
        m_notEmpty.notify_all();
    }

    int size() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_items.size();
    }

private:
    bool isFull() const { return m_items.size() >= m_capacity; }
    bool isEnough() const { return m_items.size() >= m_threshold && !m_items.isEmpty(); }

    mutable std::mutex m_mutex;
    std::condition_variable m_notFull;
    std::condition_variable m_notEmpty;
    QQueue<T> m_items;
    int m_capacity = 48;
    int m_threshold = 32;
    bool m_closed = false;
};
