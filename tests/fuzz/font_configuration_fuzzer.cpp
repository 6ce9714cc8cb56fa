// Loads each input as the user's font configuration (a fonts.conf), the way
// the program's start has one loaded: a configuration of its own parsed from
// the input, its fonts built, and the faces the windows name, with their
// substitutes, asked for as Qt asks fontconfig (substituted, sorted, the
// best prepared for drawing, and the faces listed); then destroyed. It must
// not crash, hang or read past the input.
//
// No real font folder, cache or configuration is written, nor read unless an
// input names it by its full path: HOME, the XDG folders and fontconfig's
// own file and path point into a folder of the fuzzer's, which holds a copy
// of two fonts. An input whose font or cache folders lie outside that folder
// is parsed and matched, but no fonts are built from it (a scan of / would
// take minutes, and a cache folder outside would be written to).
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>

#include "forms/fonts.h"

namespace {

namespace fs = std::filesystem;

fs::path sandbox;

// Fonts of Debian's fonts-liberation and fonts-dejavu-core, where installed.
constexpr std::string_view kFonts[] = {
    "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
};

void RemoveSandbox() {
    std::error_code ignored;
    fs::remove_all(sandbox, ignored);
}

void MakeSandbox() {
    std::string name = (fs::temp_directory_path() / "kavro-font-fuzz.XXXXXX").string();
    if (!mkdtemp(name.data())) std::abort();
    sandbox = fs::canonical(name);
    std::atexit(RemoveSandbox);
    for (const char* folder : {"home", "config/fontconfig", "data/fonts", "cache", "fontconfig",
                               "system-config", "system-data"})
        fs::create_directories(sandbox / folder);
    for (std::string_view font : kFonts) {
        std::error_code missing;
        fs::copy_file(font, sandbox / "data/fonts" / fs::path(font).filename(), missing);
    }
    // Any default configuration fontconfig loads by itself is this empty one.
    const fs::path empty = sandbox / "fontconfig/fonts.conf";
    if (FILE* file = std::fopen(empty.c_str(), "w")) {
        std::fputs("<fontconfig/>\n", file);
        std::fclose(file);
    }
    setenv("HOME", (sandbox / "home").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (sandbox / "config").c_str(), 1);
    setenv("XDG_DATA_HOME", (sandbox / "data").c_str(), 1);
    setenv("XDG_CACHE_HOME", (sandbox / "cache").c_str(), 1);
    // A folder given as prefix="xdg" is each of these as well.
    setenv("XDG_CONFIG_DIRS", (sandbox / "system-config").c_str(), 1);
    setenv("XDG_DATA_DIRS", (sandbox / "system-data").c_str(), 1);
    setenv("FONTCONFIG_FILE", empty.c_str(), 1);
    setenv("FONTCONFIG_PATH", (sandbox / "fontconfig").c_str(), 1);
    unsetenv("FONTCONFIG_SYSROOT");
}

// fontconfig is not built for coverage, so libFuzzer would see none of its
// paths: what fontconfig answered (how many folders, files and fonts, which
// face each request got, what the rules set for drawing it) is counted
// instead, in libFuzzer's extra counters, so that an input whose rules
// change an answer is kept and worked on.
__attribute__((used, section("__libfuzzer_extra_counters"))) std::uint8_t answers[1 << 13];

enum Question : unsigned {
    Fonts,
    Listed,
    FontFolders,
    CacheFolders,
    ConfigurationFiles,
    Rescan,
    // Then these for each face.
    FirstForFace,
    Families = 0,
    Sorted,
    Matched,
    MatchedFamily,
    Drawing,  // and on, one for each of kDrawing
    QuestionsPerFace = Drawing + 12,
};

constexpr const char* kDrawing[] = {FC_HINTING, FC_HINT_STYLE, FC_ANTIALIAS, FC_EMBOLDEN,
                                    FC_RGBA,    FC_LCD_FILTER, FC_AUTOHINT,  FC_PIXEL_SIZE,
                                    FC_WEIGHT,  FC_SLANT,      FC_MATRIX,    FC_FAMILY};
static_assert(std::size(kDrawing) == QuestionsPerFace - Drawing);

void Note(unsigned question, std::size_t answer) {
    std::uint8_t& counter =
        answers[(std::size_t{question} * 64 + answer % 64) % std::size(answers)];
    if (counter < 255) ++counter;
}

std::size_t Hash(const FcChar8* text) {
    return std::hash<std::string_view>()(reinterpret_cast<const char*>(text));
}

std::size_t Count(FcStrList* list) {
    std::size_t count = 0;
    while (FcStrListNext(list)) ++count;
    FcStrListDone(list);
    return count;
}

// A small number for the first value of `object`; another for none.
std::size_t ValueOf(const FcPattern* pattern, const char* object) {
    FcValue value;
    if (FcPatternGet(pattern, object, 0, &value) != FcResultMatch) return 63;
    switch (value.type) {
        case FcTypeInteger:
            return static_cast<std::size_t>(value.u.i);
        case FcTypeBool:
            return static_cast<std::size_t>(value.u.b);
        case FcTypeDouble:
            return value.u.d >= 0 && value.u.d < 60 ? static_cast<std::size_t>(value.u.d) : 60;
        case FcTypeString:
            return Hash(value.u.s);
        case FcTypeMatrix:
            return value.u.m->xx == 1 && value.u.m->xy == 0 ? 61 : 62;
        default:
            return 59;
    }
}

bool InSandbox(const FcChar8* folder) {
    const fs::path path = fs::path(reinterpret_cast<const char*>(folder)).lexically_normal();
    if (!path.is_absolute()) return false;
    const auto [end, at] = std::mismatch(sandbox.begin(), sandbox.end(), path.begin(), path.end());
    return end == sandbox.end();
}

bool AllInSandbox(FcStrList* folders) {
    bool inside = true;
    while (const FcChar8* folder = FcStrListNext(folders)) inside = inside && InSandbox(folder);
    FcStrListDone(folders);
    return inside;
}

// As Qt asks for a face: the family and the substitutes it is given for it,
// the generic family of the face's kind, a size and a weight.
void AskFor(FcConfig* config, std::string_view face, unsigned questions) {
    FcPattern* pattern = FcPatternCreate();
    const auto addFamily = [pattern](std::string_view family) {
        const std::string name(family);
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(name.c_str()));
    };
    addFamily(face);
    for (std::string_view substitute : kavro::forms::SubstitutesFor(face)) addFamily(substitute);
    addFamily(kavro::forms::IsSerifFace(face) ? "serif" : "sans-serif");
    FcPatternAddDouble(pattern, FC_PIXEL_SIZE, 11.0);
    FcPatternAddInteger(pattern, FC_WEIGHT, FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);

    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcValue family;
    int families = 0;
    while (FcPatternGet(pattern, FC_FAMILY, families, &family) == FcResultMatch) ++families;
    Note(questions + Families, static_cast<std::size_t>(families));

    FcResult result = FcResultMatch;
    if (FcFontSet* sorted = FcFontSort(config, pattern, FcFalse, nullptr, &result)) {
        Note(questions + Sorted, static_cast<std::size_t>(sorted->nfont));
        for (int i = 0; i < sorted->nfont && i < 3; ++i) {
            FcPattern* prepared = FcFontRenderPrepare(config, pattern, sorted->fonts[i]);
            if (!prepared) continue;
            if (i == 0) {
                for (unsigned k = 0; k < std::size(kDrawing); ++k)
                    Note(questions + Drawing + k, ValueOf(prepared, kDrawing[k]));
            }
            FcPatternDestroy(prepared);
        }
        FcFontSetDestroy(sorted);
    }
    FcPattern* match = FcFontMatch(config, pattern, &result);
    Note(questions + Matched, static_cast<std::size_t>(result));
    if (match) {
        Note(questions + MatchedFamily, ValueOf(match, FC_FAMILY));
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
}

// As Qt lists the installed faces for its font database.
void ListFaces(FcConfig* config) {
    FcPattern* all = FcPatternCreate();
    FcObjectSet* objects =
        FcObjectSetBuild(FC_FAMILY, FC_STYLE, FC_WEIGHT, FC_SLANT, FC_SPACING, FC_FILE, FC_INDEX,
                         FC_LANG, FC_CHARSET, FC_SCALABLE, FC_PIXEL_SIZE, FC_FONTFORMAT, nullptr);
    if (FcFontSet* fonts = FcFontList(config, all, objects)) {
        Note(Listed, static_cast<std::size_t>(fonts->nfont));
        FcFontSetDestroy(fonts);
    }
    FcObjectSetDestroy(objects);
    FcPatternDestroy(all);
}

}  // namespace

// fontconfig 2.14 keeps the texts of elements that a configuration leaves
// unclosed when it stops parsing it: a few bytes, once per start, and
// fontconfig's. Its leaks are left out of the run, which looks for what a
// user would meet: crashes, hangs, reads out of bounds.
// NOLINTNEXTLINE(bugprone-reserved-identifier): the sanitizer asks for it by this name.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    MakeSandbox();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // fontconfig reads the text up to its zero: the copy ends just past the
    // input, so a read beyond it is caught where ASan sees it (in the C
    // library's string functions; fontconfig is not built with ASan).
    const auto text = std::make_unique<FcChar8[]>(size + 1);
    std::memcpy(text.get(), data, size);
    text[size] = 0;

    FcConfig* config = FcConfigCreate();
    if (!config) return 0;
    FcConfigParseAndLoadFromMemory(config, text.get(), FcFalse);
    const bool inside =
        AllInSandbox(FcConfigGetFontDirs(config)) && AllInSandbox(FcConfigGetCacheDirs(config));
    if (inside) FcConfigBuildFonts(config);
    Note(FontFolders, Count(FcConfigGetFontDirs(config)));
    Note(CacheFolders, Count(FcConfigGetCacheDirs(config)));
    Note(ConfigurationFiles, Count(FcConfigGetConfigFiles(config)));
    Note(Rescan, static_cast<std::size_t>(FcConfigGetRescanInterval(config)));
    if (FcFontSet* fonts = FcConfigGetFonts(config, FcSetSystem))
        Note(Fonts, static_cast<std::size_t>(fonts->nfont));

    unsigned questions = FirstForFace;
    for (const kavro::forms::FaceSubstitutes& entry : kavro::forms::Substitutes) {
        AskFor(config, entry.face, questions);
        questions += QuestionsPerFace;
    }
    ListFaces(config);
    FcConfigDestroy(config);
    return 0;
}
