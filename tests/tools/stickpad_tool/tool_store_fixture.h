#pragma once
// A small whole store in a fresh folder per test, whose files and settings a
// test changes one at a time to make the damage it wants:
//   level 1 (top): "Shopping\nlist" -> 2, "Work"
//   level 2:       "<..<" -> 1, "Milk" -> 3
//   level 3:       "<..<" -> 2, "Buy Oat MILK today"

#include "store/note_store.h"
#include "tool_command.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace tooltest {

class ToolStoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "tooltest.XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_folder.directory = pattern;
        m_settings = {{"TopFile", "1"}, {"NextFileNumber", " 9"}};
        m_index = {{"ItemLenList1", " 13 4"}, {"Children1", " 2 0"}, {"ItemLenList2", " 4 4"},
                   {"Children2", " 1 3"},     {"ItemLenList3", " 4 18"}, {"Children3", " 2 0"}};
        Put("1", "Shopping\nlistWork");
        Put("2", "<..<Milk");
        Put("3", "<..<Buy Oat MILK today");
        WriteSettings();
    }
    void TearDown() override
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_folder.directory, ignored);
    }

    const stickpad::store::StoreFolder& Folder() const { return m_folder; }

    void Put(const std::string& name, const std::string& bytes) const
    {
        std::ofstream out(m_folder.FilePath(name), std::ios::binary | std::ios::trunc);
        out << bytes;
        ASSERT_TRUE(out.good()) << name;
    }
    // Sets a key of section Index, or of Settings for TopFile and NextFileNumber.
    void SetKey(const std::string& key, const std::string& value)
    {
        (key == "TopFile" || key == "NextFileNumber" ? m_settings : m_index)[key] = value;
        WriteSettings();
    }

    struct Run {
        int status;
        std::string out, err;
    };
    Run Tool(std::vector<std::string> args) const
    {
        std::ostringstream out, err;
        const int status = stickpad::tool::RunTool(args, out, err);
        return {status, out.str(), err.str()};
    }

private:
    void WriteSettings() const
    {
        std::string text = "[Settings]\n";
        for (const auto& [key, value] : m_settings)
            text += key + "=" + value + "\n";
        text += "[Index]\n";
        for (const auto& [key, value] : m_index)
            text += key + "=" + value + "\n";
        Put("stickpad.ini", text);
    }

    stickpad::store::StoreFolder m_folder;
    std::map<std::string, std::string> m_settings, m_index;
};

} // namespace tooltest
