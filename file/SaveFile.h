#pragma once
#include <string>

// Saves a document's text so that a kill or a power loss at any moment leaves
// the whole old or the whole new document under a name the user can find, and
// the saved file keeps what it was: owner, group, mode, ACLs and other
// extended attributes, its other hard links.
//
// Where the old file can be given up (one link, and the new file can be made
// beside it just like it) the new file replaces it by rename: until then it
// has no name (O_TMPFILE) or a temporary's name, which only a save killed
// before its end leaves behind. Otherwise the old file is written over in
// place, after a whole copy of the new document is on disk beside it (or, in
// a folder the user may not write, in the user's recovery folder, where a
// note then tells every name of the file where it is); until it
// is whole again it starts with NUL bytes, so that it opens as no document
// rather than as a mix of the two, and the copy goes once it is. A copy that
// a save cut short or that failed leaves stays until a later save of the file
// has succeeded and the file then holds the same text.
class CSaveFile
{
public:
    // A save to `path` writes the file a symbolic link there points to, and
    // makes it when it is missing.
    explicit CSaveFile(std::string path) : m_strPath(std::move(path)) {}

    // Throws CSaveError.
    void Save(const std::string& text);
    // Whether there was a file before the save, once Save has looked.
    bool Existed() const { return m_bExisted; }

private:
    std::string m_strPath;
    bool m_bExisted = false;
};
