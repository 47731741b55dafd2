#pragma once
// A help file read into its parts: the file's title, the text before its
// first topic, and its topics, each a title and blocks of text. The format
// is our own plain text (README.md beside this file). Texts stay bytes as
// the file holds them; the display decodes them.

#include <string>
#include <string_view>
#include <vector>

namespace engine::help {

enum class BlockKind {
    Paragraph, // lines joined with single blanks
    Heading,   // a "## " line inside a topic
    Bullet,    // a "- " or "* " item, its following lines joined to it
};

struct Block {
    BlockKind kind = BlockKind::Paragraph;
    std::string text;
};

struct Topic {
    std::string title;
    std::vector<Block> blocks;
};

struct Document {
    std::string title;        // empty when the file names none
    std::vector<Block> intro; // what stands between the title and the first topic
    std::vector<Topic> topics;
};

Document ParseDocument(std::string_view bytes);

} // namespace engine::help
