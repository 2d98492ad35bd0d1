#pragma once
#include <string_view>

// Checks on the text of a ".qel" file made before the archive reads it. The
// archive trusts what it reads: it sizes a collection by its count before
// reading the items, indexes its class table with the class id of a tag, and
// takes a tag's object id as a reference to any object read before, whatever
// its class. A damaged file would make it exhaust memory or crash, so this
// refuses, with an archive exception:
// - a "count" that is not plain digits or is larger than the items next to it;
// - start and end tags that do not pair up, and end tags of names longer
//   than any name of the file;
// - class ids that are not numbered in the order the classes come (or -1 for
//   an empty pointer), a class's first tag without its tracking level and
//   version, and a pointer ("px") without a class id or of a class first read
//   other than through a pointer;
// - object ids that are not numbered in the order the objects come, an
//   object of a tracked class without one or of an untracked class with one,
//   and a pointer that refers to an object of another class;
// - an object id anywhere but on an element's base part ("CElement") or on a
//   pointer of a tracked class: the archive reads none elsewhere;
// - class or object numbers on a plain value, a value that is not a number
//   the archive's stream reads (a real out of the range of double, an
//   integer beyond 32 bits, a flag other than 0 or 1), naming its element:
//   the archive would stop half-way through an element;
// - character references other than of characters 1 to 127: the archive
//   reads them as one byte;
// - bridge sets that would build more than CBridgeSet::kMaxDocumentBridges
//   bridges in all;
// - anything but blanks after the archive's end tag.
// Plain loops only: the file may hold any amount of whitespace, and nothing
// here takes time or stack beyond a step per character.
void CheckArchiveText(std::string_view text);
