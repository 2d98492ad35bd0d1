// The hints that follow Boost's own words in a refusal of a file.
#include "file/ArchiveErrorHint.h"

#include <gtest/gtest.h>

TEST(ArchiveErrorHint, GivesTheHintOfItsKeyOrNone)
{
    // Each key must match the whole text and its case, so a trailing blank, a capital, a longer
    // phrase that holds a key, or an empty text all get "(no local interpretation)".
    const struct
    {
        const char* text;
        const char* hint;
    } kHints[] = {
        {"coding error", "(Boost.Serialization library problem)"},
        {"unrecognized XML syntax", "(name-value-pair name contains illegal chars including whitespace?)"},
        {"unregistered class", "(missing BOOST_CLASS_EXPORT(SubClass) macro?)"},
        {"unregistered void cast", "(missing ar & BOOST_SERIALIZATION_BASE_OBJECT_NVP(BaseClass) statement?)"},
        {"stream error", "(asymmetric serialization, including attempt to load empty archive?)"},
        {"unregistered class ", "(no local interpretation)"},
        {"Unregistered class", "(no local interpretation)"},
        {"input stream error", "(no local interpretation)"},
        {"", "(no local interpretation)"},
    };
    // The failing text is streamed in quotes, so an empty one shows as "".
    for (const auto& c : kHints)
        EXPECT_EQ(GetArchiveErrorHint(c.text), c.hint) << '"' << c.text << '"';
}
