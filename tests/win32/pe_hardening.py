"""A Windows program's hardening, as its file and its linker's map show it.

From the PE headers: it loads at a random address anywhere in the 64-bit
space (ASLR with high entropy), its data cannot run (DEP), and it keeps the
relocations that moving it needs. From its imports: the stack canary is
drawn at each start (libssp asks CryptGenRandom for it). From the map's
cross references: the program's own code calls the canary's check
(-fstack-protector-strong) and, with --fortified, the checked string
functions of _FORTIFY_SOURCE or the failure that an inlined check calls.
The shipped file has no symbols left to show those two. A program whose
every copy has a size the compiler either proves safe or cannot know has
no checked call: _FORTIFY_SOURCE leaves it as it was, and there is nothing
to see (tests/win32/fortify_probe.cpp has one for that).

    pe_hardening.py [--fortified] PROGRAM.exe PROGRAM.map
"""

import re
import sys

import pefile

DLL_CHARACTERISTICS = [
    ("IMAGE_DLLCHARACTERISTICS_DYNAMIC_BASE", "ASLR (--dynamicbase)"),
    ("IMAGE_DLLCHARACTERISTICS_HIGH_ENTROPY_VA", "high-entropy ASLR (--high-entropy-va)"),
    ("IMAGE_DLLCHARACTERISTICS_NX_COMPAT", "DEP (--nxcompat)"),
]

# The program's own objects, as CMake names them; the toolchain's are .o.
OWN_OBJECT = re.compile(r"\.cpp\.obj\)?$")
STACK_CHECK = re.compile(r"^__stack_chk_fail$")
# A checked function (__memcpy_chk), or the failure a check inlined calls.
FORTIFIED_CALL = re.compile(r"^__(?:[a-z]+_chk|chk_fail)$")


def CrossReferences(map_text):
    """Each symbol of the map's cross reference table, with the files that
    refer to it (the file that defines it comes first, and is left out)."""
    table = map_text.split("Cross Reference Table", 1)
    if len(table) < 2:
        return None
    references = {}
    symbol = None
    for line in table[1].splitlines():
        if not line.strip() or line.startswith("Symbol "):
            continue
        if not line[0].isspace():
            fields = line.split()
            symbol = fields[0]
            references[symbol] = []
        elif symbol is not None:
            references[symbol].append(line.strip())
    return references


def CalledByOwnCode(references, pattern):
    return sorted(
        symbol
        for symbol, files in references.items()
        if pattern.match(symbol) and any(OWN_OBJECT.search(f) for f in files)
    )


def Imports(pe):
    names = set()
    for entry in getattr(pe, "DIRECTORY_ENTRY_IMPORT", []):
        for imported in entry.imports:
            if imported.name:
                names.add((entry.dll.decode().lower(), imported.name.decode()))
    return names


def Failures(pe, map_text, fortified):
    failures = []
    characteristics = pe.OPTIONAL_HEADER.DllCharacteristics
    for flag, meaning in DLL_CHARACTERISTICS:
        if not characteristics & pefile.DLL_CHARACTERISTICS[flag]:
            failures.append(f"no {meaning}: {flag} is not set")

    if pe.FILE_HEADER.Characteristics & pefile.IMAGE_CHARACTERISTICS["IMAGE_FILE_RELOCS_STRIPPED"]:
        failures.append("relocations stripped: IMAGE_FILE_RELOCS_STRIPPED is set")
    if not any(s.Name.rstrip(b"\0") == b".reloc" for s in pe.sections):
        failures.append("no .reloc section")
    if not getattr(pe, "DIRECTORY_ENTRY_BASERELOC", None):
        failures.append("no base relocations: the program cannot be moved")

    if ("advapi32.dll", "CryptGenRandom") not in Imports(pe):
        failures.append("no random stack canary: CryptGenRandom is not imported (libssp not linked)")

    references = CrossReferences(map_text)
    if references is None:
        failures.append("the map has no cross reference table (link with --cref)")
        return failures
    if not CalledByOwnCode(references, STACK_CHECK):
        failures.append("no stack protector: the program's code never calls __stack_chk_fail")
    if fortified and not CalledByOwnCode(references, FORTIFIED_CALL):
        failures.append("no _FORTIFY_SOURCE: the program's code calls no __*_chk function")
    return failures


def main(arguments):
    fortified = arguments[:1] == ["--fortified"]
    if fortified:
        arguments = arguments[1:]
    if len(arguments) != 2:
        sys.exit(__doc__)
    program, map_file = arguments
    pe = pefile.PE(program)
    with open(map_file, encoding="utf-8", errors="replace") as f:
        map_text = f.read()
    failures = Failures(pe, map_text, fortified)
    name = program.rsplit("/", 1)[-1]
    for failure in failures:
        print(f"FAIL: {name}: {failure}")
    if failures:
        return 1
    checked = "ASLR with high entropy, DEP, relocations, a random stack canary, the stack protector"
    if fortified:
        calls = ", ".join(CalledByOwnCode(CrossReferences(map_text), FORTIFIED_CALL))
        checked += f", fortified calls ({calls})"
    print(f"{name}: {checked}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
