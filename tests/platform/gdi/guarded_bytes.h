#pragma once
// Bytes that end exactly where a page that cannot be read begins, so a
// decoder that reads one byte past the data it was given stops the test with
// a fault instead of reading on unseen. The area is mapped on demand: a
// region of gigabytes costs only the pages a test writes or a decoder reads.

#include <gtest/gtest.h>

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <vector>

class GuardedBytes {
public:
    // `size` zero bytes.
    explicit GuardedBytes(size_t size)
    {
        const size_t page = size_t(sysconf(_SC_PAGESIZE));
        size_t dataPages = (size + page - 1) / page;
        if (dataPages == 0)
            dataPages = 1;
        m_length = (dataPages + 1) * page;
        void* area = mmap(nullptr, m_length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE,
                          -1, 0);
        if (area == MAP_FAILED) {
            ADD_FAILURE() << "mmap of " << m_length << " bytes failed";
            m_length = 0;
            return;
        }
        m_area = static_cast<uint8_t*>(area);
        uint8_t* guard = m_area + dataPages * page;
        if (mprotect(guard, page, PROT_NONE) != 0)
            ADD_FAILURE() << "mprotect of the guard page failed";
        m_data = guard - size;
        m_size = size;
    }
    // A copy of `bytes`.
    explicit GuardedBytes(const std::vector<uint8_t>& bytes) : GuardedBytes(bytes.size())
    {
        if (m_data && !bytes.empty())
            std::memcpy(m_data, bytes.data(), bytes.size());
    }
    ~GuardedBytes()
    {
        if (m_area)
            munmap(m_area, m_length);
    }
    GuardedBytes(const GuardedBytes&) = delete;
    GuardedBytes& operator=(const GuardedBytes&) = delete;

    uint8_t* data() { return m_data; }
    const uint8_t* data() const { return m_data; }
    size_t size() const { return m_size; }

private:
    uint8_t* m_area = nullptr;
    size_t m_length = 0;
    uint8_t* m_data = nullptr;
    size_t m_size = 0;
};
