// Pins the fonts a test program sees to the Liberation faces (and DejaVu, a family with other
// style names): fontconfig reads a configuration written to a temporary folder that lists only
// their folders and keeps its cache there. Must run
// before fontconfig is first used; a program includes this in one source and calls it from a
// static initialiser.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

namespace TestSupport {

inline bool PinTestFonts()
{
    static const bool pinned = [] {
        char folder[] = "/tmp/tl-fonts-XXXXXX";
        if (mkdtemp(folder) == nullptr)
            return false;
        std::string conf = std::string(folder) + "/fonts.conf";
        std::ofstream out(conf);
        out << "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n<fontconfig>\n"
            << "  <dir>/usr/share/fonts/truetype/liberation</dir>\n"
            << "  <dir>/usr/share/fonts/truetype/dejavu</dir>\n"
            << "  <cachedir>" << folder << "/cache</cachedir>\n"
            << "  <config><rescan><int>0</int></rescan></config>\n"
            << "</fontconfig>\n";
        out.close();
        setenv("FONTCONFIG_FILE", conf.c_str(), 1);
        setenv("LC_ALL", "C.UTF-8", 1);
        static std::string made = folder;
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(made, ignored);
        });
        return true;
    }();
    return pinned;
}

}  // namespace TestSupport
