/*
 * Turns an output file's path and a screen's field names into names that generated source can use.
 * The path is cut to its last part, from which come both a routine name and a form fit for a
 * comment. Field names go through uniqueName, whose test combines the caller's reserved words with
 * a NameSet that grows as names are handed out.
 */
#include "features/codegen/target_names.h"

#include <cctype>

#include "console/path_parts.h"

std::string_view fileComponent(std::string_view fileName) {
    return lastPart(fileName, "\\/:");
}

std::string_view fileBaseName(std::string_view fileName) {
    std::string_view component = fileComponent(fileName);
    return component.substr(0, component.find('.'));
}

std::string lowerRoutineBase(std::string_view fileName) {
    std::string base;
    for (char c : fileBaseName(fileName))
        if (std::isalnum(static_cast<unsigned char>(c)))
            base += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // A name such as ".c" has an empty base and ends up here; this also ensures that base[0]
    // exists below.
    if (base.empty()) base = "screen";
    if (std::isdigit(static_cast<unsigned char>(base[0]))) base = "s" + base;
    return base;
}

std::string commentSafeName(std::string_view fileName) {
    std::string name(fileComponent(fileName));
    for (char& c : name) {
        auto byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte >= 0x7F ||
            std::string_view("*{}&;\"'").find(c) != std::string_view::npos)
            c = '_';
    }
    return name;
}

std::string NameSet::key(std::string_view name) const {
    // Cutting before comparing makes long names that differ only past the significant characters
    // count as the same.
    return upperAscii(name.substr(0, significant_));
}

bool NameSet::has(std::string_view name) const {
    return names_.count(key(name)) != 0;
}

void NameSet::add(std::string_view name) {
    names_.insert(key(name));
}

std::string uniqueName(std::string_view wanted, std::size_t maxLength,
                       const std::function<bool(std::string_view)>& isFree) {
    std::string name(wanted.substr(0, maxLength));
    for (int number = 1; !isFree(name); ++number) {
        std::string suffix = std::to_string(number);
        // The number replaces the tail: with maxLength 8, "CUSTOMER" becomes "CUSTOME1", and
        // "CUSTOM10" at the tenth try. maxLength must not be less than the number's digits, or the
        // unsigned subtraction wraps.
        name = std::string(wanted.substr(0, maxLength - suffix.size())) + suffix;
    }
    return name;
}

std::vector<std::string> uniqueFieldNames(const std::vector<InputField>& fields,
                                          std::size_t maxLength,
                                          const std::function<bool(std::string_view)>& isReserved,
                                          NameSet& taken) {
    auto isFree = [&](std::string_view name) { return !isReserved(name) && !taken.has(name); };
    std::vector<std::string> names;
    for (const InputField& field : fields) {
        names.push_back(uniqueName(field.name, maxLength, isFree));
        // Added before the next field is tried, so a second field of the same name gets a number.
        taken.add(names.back());
    }
    return names;
}
