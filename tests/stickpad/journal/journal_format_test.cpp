// The journal's text: it reads back as written, and a journal that is cut
// short, damaged or names no level is never taken for a whole one.

#include "store/save_journal.h"

#include <gtest/gtest.h>

using namespace stickpad::store;

namespace {

SaveJournal Sample()
{
    SaveJournal journal;
    journal.level = "12";
    journal.lengths = " 3 4 0";
    journal.children = " 0 -3 7";
    journal.nextFileNumber = 13;
    journal.newFile = StampOf("abcx\r\ny");
    journal.oldLengths = "";
    journal.oldChildren = "";
    journal.oldFile = NoteFileStamp{}; // there was no note file
    return journal;
}

} // namespace

TEST(JournalFormat, ReadsBackAsWritten)
{
    SaveJournal journal = Sample();
    EXPECT_EQ(ParseJournal(FormatJournal(journal)), journal);
    journal.oldLengths = "1 2";
    journal.oldChildren = "0 0";
    journal.oldFile = StampOf("abc");
    journal.lengths = journal.children = "";
    journal.newFile = StampOf("");
    EXPECT_EQ(ParseJournal(FormatJournal(journal)), journal);
}

TEST(JournalFormat, TheStampOfTextsIsThatOfTheirBytesRunTogether)
{
    EXPECT_EQ(StampOf({"abc", "x\r\ny", ""}), StampOf("abcx\r\ny"));
    EXPECT_NE(StampOf("ab"), StampOf("ba"));
    EXPECT_NE(StampOf(""), NoteFileStamp{}); // an empty file is not a missing one
}

TEST(JournalFormat, ACutOrDamagedJournalIsNotOne)
{
    const std::string text = FormatJournal(Sample());
    for (size_t cut = 0; cut < text.size(); ++cut)
        EXPECT_FALSE(ParseJournal(text.substr(0, cut))) << "cut at " << cut;
    for (size_t at = 0; at < text.size(); ++at) {
        std::string damaged = text;
        damaged[at] = char(damaged[at] ^ 0x01);
        EXPECT_FALSE(ParseJournal(damaged)) << "byte " << at;
    }
    EXPECT_FALSE(ParseJournal(text + "more\n"));
}

TEST(JournalFormat, AJournalMustNameALevelFile)
{
    for (const char* level : {"../1", "0", "-3", "007", "40000", "", "1 2"}) {
        SaveJournal journal = Sample();
        journal.level = level;
        EXPECT_FALSE(ParseJournal(FormatJournal(journal))) << level;
    }
    SaveJournal journal = Sample();
    journal.lengths = " 3\n4"; // a value that would make another line
    EXPECT_FALSE(ParseJournal(FormatJournal(journal)));
}
