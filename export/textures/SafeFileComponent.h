#pragma once

#include <string>

// A name made safe to use as one file-name component: path separators, drive colons and
// control characters become "_", and so does a leading dot or a dot after a dot: the name can
// neither leave its folder nor hide its file.
std::string SafeFileComponent(const std::string& strName);
