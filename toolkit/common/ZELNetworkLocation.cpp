// Telling a location on the network from a local file.
#include "ZELNetworkLocation.h"

#include <cctype>
#include <strings.h>

bool ZELIsNetworkLocation(std::string_view location)
{
    size_t i = 0;
    while (i < location.size() && (std::isalnum(static_cast<unsigned char>(location[i])) || location[i] == '+' ||
                                   location[i] == '-' || location[i] == '.'))
        ++i;
    const bool scheme = i >= 2 && i < location.size() && location[i] == ':' &&
                        std::isalpha(static_cast<unsigned char>(location[0]));
    // The length test keeps "files:" a network scheme.
    return scheme && !(i == 4 && strncasecmp(location.data(), "file", 4) == 0);
}
