#include "features/codegen/dbase_names.h"

#include "features/codegen/target_names.h"

std::string dbaseMarkedName(const std::string& fileName, char letter) {
    std::string name = fileName;
    const std::size_t start = name.size() - fileComponent(name).size();
    // The letter goes before the first dot of the name's last part: a dBASE name is a
    // DOS name, with one dot at the most.
    const std::size_t dot = name.find('.', start);
    if (dot == std::string::npos) {
        if (name.size() > start)
            name.back() = letter;
        else
            name += letter;
    } else if (dot > start) {
        name[dot - 1] = letter;
    } else {
        name.insert(dot, 1, letter);
    }
    return name;
}

DbaseFileNames dbaseFileNames(const std::string& fileName) {
    return {dbaseMarkedName(fileName, 'i'), dbaseMarkedName(fileName, 'o')};
}

std::string dbaseDoName(const std::string& fileName) {
    std::string component(fileComponent(fileName));
    const std::size_t dot = component.find('.');
    if (dot != std::string::npos && upperAscii(component.substr(dot)) == ".PRG")
        component.resize(dot);
    return component;
}
