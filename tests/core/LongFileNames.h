#pragma once
// Names of document files around the 40 bytes that the names of a save's
// files show of them.
#include <ostream>

struct NamedFile
{
    const char* label;
    const char* name;
};

// Around 40 bytes without ".qel", and cut there between the bytes of
// characters of two, three and four bytes.
inline const NamedFile kLongFileNames[] = {
    {"Short", "doc.qel"},
    {"Bytes39", "bridge studies of the northern motorway.qel"},
    {"Bytes40", "bridge studies of the northern motorway1.qel"},
    {"Bytes41", "bridge studies of the northern motorway12.qel"},
    {"Bytes44", "bridge studies of the northern motorway12345.qel"},
    {"WithoutExtension", "bridge studies of the northern motorway, spans 1-3"},
    {"TwoByteCharacterAtTheCut", "Brückenstudie Überführung Süd, Straße ÄÖÜ äöü.qel"},
    {"ThreeByteCharacters", "橋梁の設計計算書と荷重の比較検討結果です.qel"},
    {"FourByteCharacters", "span study 𝔸𝔹ℂ𝔻𝔼𝔽𝔾ℍ𝕀𝕁𝕂𝕃𝕄𝕅𝕆 end.qel"},
};

inline void PrintTo(const NamedFile& c, std::ostream* os)
{
    *os << c.label;
}
