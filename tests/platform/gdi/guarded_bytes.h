#pragma once
// A copy of some bytes that ends exactly where a page that cannot be read
// begins, so a decoder that reads one byte past the data it was given stops
// the test with a fault instead of reading on unseen.

#include <gtest/gtest.h>

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <vector>

class GuardedBytes {
public:
    explicit GuardedBytes(const std::vector<uint8_t>& bytes)
    {
        const size_t page = size_t(sysconf(_SC_PAGESIZE));
        size_t dataPages = (bytes.size() + page - 1) / page;
        if (dataPages == 0)
            dataPages = 1;
        m_length = (dataPages + 1) * page;
        void* area = mmap(nullptr, m_length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (area == MAP_FAILED) {
            ADD_FAILURE() << "mmap of " << m_length << " bytes failed";
            m_length = 0;
            return;
        }
        m_area = static_cast<uint8_t*>(area);
        uint8_t* guard = m_area + dataPages * page;
        if (mprotect(guard, page, PROT_NONE) != 0)
            ADD_FAILURE() << "mprotect of the guard page failed";
        m_data = guard - bytes.size();
        if (!bytes.empty())
            std::memcpy(m_data, bytes.data(), bytes.size());
        m_size = bytes.size();
    }
    ~GuardedBytes()
    {
        if (m_area)
            munmap(m_area, m_length);
    }
    GuardedBytes(const GuardedBytes&) = delete;
    GuardedBytes& operator=(const GuardedBytes&) = delete;

    const uint8_t* data() const { return m_data; }
    size_t size() const { return m_size; }

private:
    uint8_t* m_area = nullptr;
    size_t m_length = 0;
    uint8_t* m_data = nullptr;
    size_t m_size = 0;
};
