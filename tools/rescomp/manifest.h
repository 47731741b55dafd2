#pragma once
// The resource manifest: one resource per line.
//
//   bitmap  8000 toolbox_up.pix     a picture, stored as a packed DIB
//   icon    1    stickpad.ico.pix   an icon, stored as a whole .ICO image
//   rcdata  5    about.txt          a file's bytes as they are
//   version FileVersion 1.01        one entry of the module's version block
//
// A resource is named by a number (1 to 65535) or by a word (letters, digits
// and `_`, not starting with a digit). File names are the rest of the line,
// relative to the manifest's folder. `#` starts a comment line.

#include "result.h"

#include <string>
#include <vector>

namespace rescomp {

enum class EntryKind { Bitmap, Icon, RcData, Version };

struct ManifestEntry {
    EntryKind kind = EntryKind::RcData;
    int line = 0;
    unsigned id = 0;       // a number, or 0 when the resource has a name
    std::string name;      // the resource's name, or the version entry's name
    std::string file;      // the file, resolved against the manifest's folder
    std::string value;     // a version entry's value
};

// `folder` is where relative file names start from.
Result<std::vector<ManifestEntry>> ParseManifest(const std::string& text, const std::string& folder);

} // namespace rescomp
