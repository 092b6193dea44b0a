#pragma once
// The languages the system asks programs to speak, most wanted first, as it names them
// ("de_DE.UTF-8", "pt-BR"): on a desktop LC_ALL, LC_MESSAGES and LANG, in the order the C
// library gives them weight (desktop/system_languages.cpp); in a browser navigator.languages
// (web/web_system_languages.cpp). Unset and empty entries are left out.

#include <string>
#include <vector>

namespace engine {

std::vector<std::string> SystemLanguages();

}  // namespace engine
