#pragma once
// A cheap look at a database's structure, so that a file that is not a text
// database of this program (or a damaged one) is not taken silently for one
// whose texts are all missing.

#include <QString>
#include <sys/stat.h>

// The first fault found in the open database `fichier`, as a French phrase,
// or an empty string. Every record is looked at in a small file, a sample of
// neighbouring pairs spread over a large one. A file already looked at (the
// same file, unchanged) is not looked at again.
QString defautDeBase(int fichier, const struct stat& etat);
