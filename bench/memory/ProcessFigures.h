#pragma once

#include <QString>
#include <QStringList>

// What a running process holds, read from /proc: its anonymous memory, split by where the
// allocator keeps it, its resident set, its threads and its open descriptors.
struct ProcessFigures {
    double anonymousMb = 0; // every anonymous mapping, resident
    double mainHeapMb = 0; // the allocator's main heap (the brk area)
    double arenaHeapsMb = 0; // the heaps of the allocator's other arenas
    int arenaHeaps = 0; // how many such heaps are reserved
    double rssMb = 0;
    int threads = 0; // Qt's idle pool threads not counted
    int pooledThreads = 0; // Qt's pool threads, which end 30 s after their last job
    int descriptors = 0;
    // Thread names and what the descriptors are ("socket", "anon_inode:[eventfd]", a path),
    // one entry each.
    QStringList threadNames;
    QStringList descriptorKinds;

    // Zero figures when the process is gone.
    static ProcessFigures of(qint64 pid);
};
