/*
 * Reads and writes the profile through one lazily opened wxFileConfig held in a function-local
 * static. Every getter and writer goes through Open, which calls Init with the default path if
 * nothing is open yet. Entries are addressed by absolute keys, so a changed current path does not
 * move them. Close flushes before releasing.
 */
#include "platform/Profile.h"

#include <memory>

#include <wx/config.h>
#include <wx/filehistory.h>
#include <wx/fileconf.h>

namespace
{
const wxString kApp = "QEL";
const wxString kVendor = "Local AppWizard-Generated Applications";

std::unique_ptr<wxFileConfig>& Config()
{
    static std::unique_ptr<wxFileConfig> config;
    return config;
}

wxFileConfig& Open()
{
    // The first read or write opens the user's own profile file; a test must call Init with its
    // file before that.
    if (!Config())
        Profile::Init();
    return *Config();
}

wxString Key(const wxString& section, const wxString& entry)
{
    // An absolute key such as Key("Settings", "Width") gives "/Settings/Width" and ignores the
    // config's current path.
    return "/" + section + "/" + entry;
}
} // namespace

namespace Profile
{
void Init(const wxString& localFile)
{
    // Closing first flushes any profile already open, so a second Init loses no writes.
    Close();
    Config() = std::make_unique<wxFileConfig>(kApp, kVendor, localFile, wxString(),
                                              wxCONFIG_USE_LOCAL_FILE);
}

void Close()
{
    if (Config())
        Config()->Flush();
    Config().reset();
}

int GetInt(const wxString& section, const wxString& entry, int defaultValue)
{
    return static_cast<int>(Open().ReadLong(Key(section, entry), defaultValue));
}

void WriteInt(const wxString& section, const wxString& entry, int value)
{
    Open().Write(Key(section, entry), static_cast<long>(value));
}

wxString GetString(const wxString& section, const wxString& entry, const wxString& defaultValue)
{
    return Open().Read(Key(section, entry), defaultValue);
}

void WriteString(const wxString& section, const wxString& entry, const wxString& value)
{
    Open().Write(Key(section, entry), value);
}

void LoadFileHistory(wxFileHistory& history)
{
    wxFileConfig& config = Open();
    // wxFileHistory reads its entries relative to the current path; the path is set back to "/"
    // afterwards.
    config.SetPath("/Recent File List");
    history.Load(config);
    config.SetPath("/");
}

void SaveFileHistory(wxFileHistory& history)
{
    wxFileConfig& config = Open();
    // Deleting the group first removes entries left over from a longer earlier list.
    config.DeleteGroup("/Recent File List");
    config.SetPath("/Recent File List");
    history.Save(config);
    config.SetPath("/");
}
} // namespace Profile
