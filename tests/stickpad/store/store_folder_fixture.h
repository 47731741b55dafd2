#pragma once
// A fresh store folder per test, removed with all it holds afterwards, and
// whole-file helpers for setting up and checking what is on disk.

#include "store/note_store.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace storetest {

class StoreFolderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "storetest.XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_folder.directory = pattern;
    }
    void TearDown() override
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_folder.directory, ignored);
    }

    const stickpad::store::StoreFolder& Folder() const { return m_folder; }
    std::string Path(const std::string& name) const { return m_folder.FilePath(name); }

    void Put(const std::string& name, const std::string& bytes) const
    {
        std::ofstream out(Path(name), std::ios::binary | std::ios::trunc);
        out << bytes;
        ASSERT_TRUE(out.good()) << name;
    }
    std::string Get(const std::string& name) const
    {
        std::ifstream in(Path(name), std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    // A settings file holding the Index section's lines as given.
    void PutIndex(const std::string& lines) const { Put("stickpad.ini", "[Index]\n" + lines); }
    size_t EntryCount() const
    {
        return size_t(std::distance(std::filesystem::directory_iterator(m_folder.directory),
                                    std::filesystem::directory_iterator{}));
    }

private:
    stickpad::store::StoreFolder m_folder;
};

} // namespace storetest
