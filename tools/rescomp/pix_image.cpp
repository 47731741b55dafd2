/*
 * Reads a picture kept as text into colour indices and transparent flags. ParsePix first runs
 * through the header lines, which fill in size, depth, colours and the transparent character, then
 * reads exactly as many rows as the height says and converts them character by character. The map
 * from character to index joins the two halves: the header fills it and the rows look it up. The
 * first fault ends the parse with a message that names the line.
 */
#include "pix_image.h"

#include <map>
#include <sstream>

namespace rescomp {
namespace {

constexpr int MaxBitmapSide = 4096;
constexpr int MaxIconSide = 256;

std::string Trim(const std::string& text)
{
    size_t begin = text.find_first_not_of(" \t\r");
    if (begin == std::string::npos)
        return {};
    size_t end = text.find_last_not_of(" \t\r");
    return text.substr(begin, end - begin + 1);
}

bool ParseSide(const std::string& word, int* out)
{
    // The length limit keeps std::stoi within range: five digits give 99999 at most. The tighter
    // limits per use are checked once the header is done.
    if (word.empty() || word.size() > 5 || word.find_first_not_of("0123456789") != std::string::npos)
        return false;
    *out = std::stoi(word);
    return *out > 0;
}

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Takes RRGGBB with or without a leading `#`: FF8000 gives 255, 128 and 0. `out` is left alone on
// failure.
bool ParseColour(std::string word, Rgb* out)
{
    if (!word.empty() && word[0] == '#')
        word.erase(0, 1);
    if (word.size() != 6)
        return false;
    uint8_t parts[3];
    for (int i = 0; i < 3; ++i) {
        int high = HexDigit(word[2 * i]);
        int low = HexDigit(word[2 * i + 1]);
        if (high < 0 || low < 0)
            return false;
        parts[i] = uint8_t(high * 16 + low);
    }
    *out = {parts[0], parts[1], parts[2]};
    return true;
}

bool IsPixelCharacter(char c)
{
    // Blanks are out because header lines are split at them. Bytes from 0x80 up fail whether
    // `char` is signed (negative, so below a blank) or unsigned (above 0x7F).
    return c > ' ' && c < 0x7F;
}

} // namespace

Result<PixImage> ParsePix(const std::string& text, PixUse use)
{
    PixImage image;
    std::map<char, uint32_t> indexOf;
    char transparentChar = 0;
    std::istringstream lines(text);
    std::string raw;
    int number = 0;
    auto fail = [&](const std::string& why) { return Result<PixImage>::Fail("line " + std::to_string(number) + ": " + why); };

    bool inPixels = false;
    while (!inPixels && std::getline(lines, raw)) {
        ++number;
        std::string line = Trim(raw);
        // `#` starts a comment only in the header; rows are read raw further down, so there it can
        // be a pixel.
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream words(line);
        std::string keyword;
        words >> keyword;
        if (keyword == "size") {
            std::string w, h, extra;
            words >> w >> h >> extra;
            if (!ParseSide(w, &image.width) || !ParseSide(h, &image.height) || !extra.empty())
                return fail("size needs a width and a height, both whole numbers above 0");
        } else if (keyword == "bits") {
            std::string bits, extra;
            words >> bits >> extra;
            if ((bits != "1" && bits != "4" && bits != "8" && bits != "24") || !extra.empty())
                return fail("bits is 1, 4, 8 or 24");
            image.bits = std::stoi(bits);
        } else if (keyword == "colour" || keyword == "color") {
            std::string character, colour, extra;
            words >> character >> colour >> extra;
            Rgb rgb;
            if (character.size() != 1 || !IsPixelCharacter(character[0]) || !ParseColour(colour, &rgb) || !extra.empty())
                return fail("a colour line is `colour <character> <RRGGBB>`");
            if (indexOf.count(character[0]))
                return fail("the character '" + character + "' has a colour already");
            if (image.bits == 0)
                return fail("bits must come before the colours");
            // The index stored is the list's length before the push, so indices follow the order
            // of the colour lines. A 4-bit picture takes 1 << 4 = 16 colours; a 24-bit one has no
            // such limit.
            std::vector<Rgb>& list = image.bits == 24 ? image.colours : image.palette;
            if (image.bits != 24 && list.size() >= (size_t(1) << image.bits))
                return fail("a " + std::to_string(image.bits) + "-bit picture has at most " +
                            std::to_string(1 << image.bits) + " colours");
            indexOf[character[0]] = uint32_t(list.size());
            list.push_back(rgb);
        } else if (keyword == "transparent") {
            std::string character, extra;
            words >> character >> extra;
            if (use != PixUse::Icon)
                return fail("only icons have a transparent character");
            if (character.size() != 1 || !IsPixelCharacter(character[0]) || !extra.empty())
                return fail("transparent names one character");
            transparentChar = character[0];
            image.hasTransparent = true;
        } else if (keyword == "pixels") {
            inPixels = true;
        } else {
            return fail("unknown header line '" + keyword + "' (size, bits, colour, transparent or pixels)");
        }
    }
    if (!inPixels)
        return fail("no `pixels` line");
    // ParseSide refuses 0, so a width of 0 means that no `size` line came; width and height are
    // set together.
    if (image.width == 0 || image.bits == 0)
        return fail("the header needs `size` and `bits` before `pixels`");
    const int limit = use == PixUse::Icon ? MaxIconSide : MaxBitmapSide;
    if (image.width > limit || image.height > limit)
        return fail("a picture here is at most " + std::to_string(limit) + " pixels wide and high");

    image.pixels.reserve(size_t(image.width) * size_t(image.height));
    image.transparent.reserve(image.pixels.capacity());
    for (int row = 0; row < image.height; ++row) {
        if (!std::getline(lines, raw)) {
            ++number;
            return fail("the picture has " + std::to_string(row) + " rows of the " + std::to_string(image.height) +
                        " its size gives");
        }
        ++number;
        // Only a line end's carriage return is dropped. Blanks are not trimmed, so a trailing one
        // makes the row too long.
        if (!raw.empty() && raw.back() == '\r')
            raw.pop_back();
        if (int(raw.size()) != image.width)
            return fail("row " + std::to_string(row + 1) + " has " + std::to_string(raw.size()) +
                        " characters, not " + std::to_string(image.width));
        for (char c : raw) {
            // A transparent character needs no colour line. If it has one, the pixel keeps that
            // colour's index and is marked clear as well.
            bool clear = image.hasTransparent && c == transparentChar;
            auto found = indexOf.find(c);
            if (found == indexOf.end() && !clear)
                return fail(std::string("the character '") + c + "' has no colour");
            image.pixels.push_back(found == indexOf.end() ? 0 : found->second);
            image.transparent.push_back(clear);
        }
    }
    // Blank lines may follow the last row; anything else means that `size` and the rows disagree.
    while (std::getline(lines, raw)) {
        ++number;
        if (!Trim(raw).empty())
            return fail("more rows than the picture's height");
    }
    return image;
}

} // namespace rescomp
