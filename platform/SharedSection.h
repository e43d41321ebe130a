#pragma once

#include <cstddef>
#include <memory>
#include <string>

namespace corvane::platform {

// A named block of memory shared between processes, mapped for as long as this object lives.
class SharedSection {
public:
    // Creates (or replaces) the named block, mapped writable; the name is removed again when
    // the creator's object is destroyed.
    static std::unique_ptr<SharedSection> create(const std::string &name, std::size_t bytes);
    // Maps the whole existing block for reading; null when there is none.
    static std::unique_ptr<SharedSection> openReadOnly(const std::string &name);

    ~SharedSection();
    SharedSection(const SharedSection &) = delete;
    SharedSection &operator=(const SharedSection &) = delete;

    const unsigned char *data() const { return m_data; }
    unsigned char *writableData() { return m_writable ? m_data : nullptr; }
    std::size_t size() const { return m_size; }

private:
    SharedSection(std::string unlinkName, unsigned char *data, std::size_t size, bool writable);

    std::string m_unlinkName;
    unsigned char *m_data;
    std::size_t m_size;
    bool m_writable;
};

} // namespace corvane::platform
