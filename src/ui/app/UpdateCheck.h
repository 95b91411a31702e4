#pragma once

#include <optional>
#include <string>
#include <string_view>

// The pieces of the update check that do not need the network: the request path, the version
// comparison and the text shown to the user.

// "/util/version.php?app=<product code>".
std::string VersionRequestPath(std::string_view productCode);

// True when `remote` names a later version than `own`. Versions are compared component by
// component at the dots: the digits at the start of a component by their value ("1.10" is
// later than "1.9"), then whatever follows them as text; a missing component counts as "0". A
// remote text that does not begin with a digit is no version and never later.
bool IsNewerVersion(std::string_view own, std::string_view remote);

// The notice for a reply of the update server: "New version <v> is available!" when the
// "version" attribute of the reply's root element names a later version than `own`; nothing
// when the reply is not XML, has no such attribute or names no later version.
std::optional<std::string> UpdateNotice(std::string_view reply, std::string_view own);
