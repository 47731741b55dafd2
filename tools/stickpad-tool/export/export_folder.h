#pragma once
// The folder an export writes into, held open by a descriptor so that every
// file is made inside it and nowhere else: the folder itself must not be a
// symbolic link, and each file is made fresh (never through a link that is
// already there). Each file is written whole to a temporary name; once all
// are written, they are flushed to the disk together (one flush of the file
// system, not one per file: a store of 10,000 levels would wait seconds on
// the disk otherwise) and only then renamed to their own names. A failure
// part way removes every file written so far (and the folder, when the
// export made it).

#include <string>
#include <string_view>
#include <vector>

namespace stickpad::tool {

class ExportFolder {
public:
    ExportFolder() = default;
    ExportFolder(const ExportFolder&) = delete;
    ExportFolder& operator=(const ExportFolder&) = delete;
    // Discards what was written unless Finish succeeded, so that an exception
    // part way leaves no temporary files either.
    ~ExportFolder();

    // Makes the folder when it is missing (its parent must be there) or takes
    // it when it is an empty folder. Refuses a folder that holds anything, a
    // symbolic link and anything that is not a folder; `error` says why.
    bool Open(const std::string& path, std::string& error);
    // Writes a file of the folder under its temporary name.
    bool Write(const std::string& name, std::string_view bytes, std::string& error);
    // Flushes every file written to the disk, gives each its own name and
    // flushes the folder. On failure, call Discard.
    bool Finish(std::string& error);
    // Removes every file written and the folder when Open made it.
    void Discard();
    static std::string TemporaryName(const std::string& name) { return "." + name + ".part"; }

private:
    int m_fd = -1;
    bool m_made = false;
    std::string m_path;
    std::vector<std::string> m_written; // final names, their files under TemporaryName until Finish
    size_t m_renamed = 0;               // how many of them have their own name
    bool m_finished = false;
};

} // namespace stickpad::tool
