#pragma once
// The identity of a host file from the system's account of it, for the
// readers and writers of this folder.
#include <sys/stat.h>

#include "platform/dos_files/files.h"

namespace pixolant {

HostFileIdentity identity_of_status(const struct stat& status, bool through_link);

} // namespace pixolant
