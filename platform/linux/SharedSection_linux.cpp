/*
 * Shares a block of memory between processes through POSIX shared memory. The creating side makes
 * a fresh object, maps it writable and removes its name on destruction; the reading side maps an
 * existing object read-only and leaves the name alone.
 */
#include "SharedSection.h"

#include "UniqueFd.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>

namespace corvane::platform {

namespace {

// Section names may carry the other platform's namespace prefix ("Global\..."); one leading
// slash makes any of them a valid shared-memory name here.
std::string shmName(const std::string &name)
{
    // Further slashes are replaced because a portable name has only the leading one: "Global\a/b"
    // becomes "/Global\a_b".
    std::string result = "/";
    for (char c : name)
        result += c == '/' ? '_' : c;
    return result;
}

} // namespace

SharedSection::SharedSection(std::string unlinkName, unsigned char *data, std::size_t size, bool writable)
    : m_unlinkName(std::move(unlinkName))
    , m_data(data)
    , m_size(size)
    , m_writable(writable)
{
}

SharedSection::~SharedSection()
{
    // Removing the name does not disturb other processes that still have the memory mapped. An
    // empty m_unlinkName marks a section opened for reading.
    munmap(m_data, m_size);
    if (!m_unlinkName.empty())
        shm_unlink(m_unlinkName.c_str());
}

std::unique_ptr<SharedSection> SharedSection::create(const std::string &name, std::size_t bytes)
{
    if (bytes == 0)
        return nullptr;
    const std::string path = shmName(name);
    // A leftover object of the same name would make O_EXCL fail, so its name goes first. Readers
    // of the old object keep their mapping and do not see the new one.
    shm_unlink(path.c_str());
    UniqueFd fd(shm_open(path.c_str(), O_CREAT | O_EXCL | O_RDWR | O_CLOEXEC, 0600));
    if (!fd.isValid())
        return nullptr;
    // A new object has size zero; this gives it its length, filled with zeros, before it is
    // mapped.
    if (ftruncate(fd.get(), off_t(bytes)) != 0) {
        shm_unlink(path.c_str());
        return nullptr;
    }
    void *data = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED, fd.get(), 0);
    if (data == MAP_FAILED) {
        shm_unlink(path.c_str());
        return nullptr;
    }
    return std::unique_ptr<SharedSection>(
        new SharedSection(path, static_cast<unsigned char *>(data), bytes, true));
}

std::unique_ptr<SharedSection> SharedSection::openReadOnly(const std::string &name)
{
    UniqueFd fd(shm_open(shmName(name).c_str(), O_RDONLY | O_CLOEXEC, 0));
    struct stat info {};
    if (!fd.isValid() || fstat(fd.get(), &info) != 0 || info.st_size <= 0)
        return nullptr;
    const auto bytes = std::size_t(info.st_size);
    void *data = mmap(nullptr, bytes, PROT_READ, MAP_SHARED, fd.get(), 0);
    if (data == MAP_FAILED)
        return nullptr;
    return std::unique_ptr<SharedSection>(
        new SharedSection(std::string(), static_cast<unsigned char *>(data), bytes, false));
}

} // namespace corvane::platform
