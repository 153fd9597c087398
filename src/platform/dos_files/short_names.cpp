#include "platform/dos_files/short_names.h"

#include <cstring>
#include <unordered_map>
#include <unordered_set>

#include "platform/dos_files/upper_case.h"

namespace pixolant {

namespace {

constexpr std::size_t base_limit = 8;
constexpr std::size_t alias_base_limit = 6;
constexpr std::size_t extension_limit = 3;

// DOS allows '-' too, but the program's name field refuses it: a name that
// holds one gets an alias, so that every name shown can be typed.
bool is_short_name_character(char c) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) return true;
    return c != 0 && std::strchr("!#$%&'()@^_`{}~", c) != nullptr;
}

bool all_short_name_characters(std::string_view part) {
    for (char c : part)
        if (!is_short_name_character(c)) return false;
    return true;
}

std::string valid_characters(std::string_view part, std::size_t limit) {
    std::string kept;
    for (char c : part) {
        if (kept.size() == limit) break;
        if (is_short_name_character(c)) kept += upper_case(c);
    }
    return kept;
}

struct AliasParts {
    std::string base;      // at most 6 characters
    std::string extension; // at most 3 characters, no dot
};

AliasParts alias_parts(std::string_view name) {
    const std::size_t dot = name.rfind('.');
    const std::string_view stem = dot == std::string_view::npos ? name : name.substr(0, dot);
    const std::string_view extension =
        dot == std::string_view::npos ? std::string_view{} : name.substr(dot + 1);
    return {valid_characters(stem, alias_base_limit), valid_characters(extension, extension_limit)};
}

std::string alias(const AliasParts& parts, unsigned number) {
    const std::string tail = "~" + std::to_string(number);
    const std::size_t room = base_limit > tail.size() ? base_limit - tail.size() : 0;
    std::string name = parts.base.substr(0, room) + tail;
    if (!parts.extension.empty()) name += "." + parts.extension;
    return name;
}

} // namespace

bool is_valid_short_name(std::string_view name) {
    const std::size_t dot = name.find('.');
    const std::string_view base = name.substr(0, dot);
    if (base.empty() || base.size() > base_limit || !all_short_name_characters(base)) return false;
    if (dot == std::string_view::npos) return true;
    const std::string_view extension = name.substr(dot + 1);
    return !extension.empty() && extension.size() <= extension_limit &&
           all_short_name_characters(extension);
}

std::string upper_ascii(std::string_view text) {
    std::string upper(text);
    for (char& c : upper) c = upper_case(c);
    return upper;
}

bool equal_ignoring_case(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (upper_case(a[i]) != upper_case(b[i])) return false;
    return true;
}

std::vector<std::string> assign_short_names(const std::vector<std::string>& sorted_names,
                                            const KeptShortNames& kept) {
    std::vector<std::string> short_names(sorted_names.size());
    std::unordered_set<std::string> taken;
    taken.reserve(sorted_names.size() * 2);
    // An entry whose host name is an 8.3 name in upper case has that name: the
    // host finds it by it. Such names are all different.
    for (std::size_t i = 0; i < sorted_names.size(); ++i) {
        const std::string& name = sorted_names[i];
        if (is_valid_short_name(name) && upper_ascii(name) == name) {
            taken.insert(name);
            short_names[i] = name;
        }
    }
    // A name handed out before stays with its file.
    if (!kept.empty())
        for (std::size_t i = 0; i < sorted_names.size(); ++i) {
            if (!short_names[i].empty()) continue;
            const auto given = kept.find(sorted_names[i]);
            if (given != kept.end() && taken.insert(given->second).second)
                short_names[i] = given->second;
        }
    // The other real 8.3 names before any alias, so that an alias never takes a
    // name that exists; of names that differ only in case, the first keeps it.
    for (std::size_t i = 0; i < sorted_names.size(); ++i) {
        if (!short_names[i].empty() || !is_valid_short_name(sorted_names[i])) continue;
        std::string upper = upper_ascii(sorted_names[i]);
        if (taken.insert(upper).second) short_names[i] = std::move(upper);
    }
    // The next number to try for each base and extension: the numbers taken
    // only grow, so the first free one is never below the last one given.
    std::unordered_map<std::string, unsigned> next_number;
    for (std::size_t i = 0; i < sorted_names.size(); ++i) {
        if (!short_names[i].empty()) continue;
        const AliasParts parts = alias_parts(sorted_names[i]);
        unsigned& number =
            next_number.try_emplace(parts.base + "." + parts.extension, 1u).first->second;
        std::string candidate = alias(parts, number);
        while (!taken.insert(candidate).second) candidate = alias(parts, ++number);
        ++number;
        short_names[i] = std::move(candidate);
    }
    return short_names;
}

} // namespace pixolant
