#pragma once
#include <sys/stat.h>

// Gives file `to` the owner, group, extended attributes (ACLs and security
// labels among them) and mode of file `from`, whose status is `st`. False when
// any of them cannot be given (an ordinary user may not give a file away);
// `to` is then to be thrown away.
bool CopyFileAttributes(int from, const struct stat& st, int to);
