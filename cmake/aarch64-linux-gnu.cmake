# Cross build for 64-bit ARM Linux with Debian's cross compiler: it checks
# that the parts without a toolkit, and the build's flags, hold on ARM.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)

find_program(ARM64_CXX NAMES aarch64-linux-gnu-g++ REQUIRED)
find_program(ARM64_CC NAMES aarch64-linux-gnu-gcc REQUIRED)
set(CMAKE_CXX_COMPILER ${ARM64_CXX})
set(CMAKE_C_COMPILER ${ARM64_CC})
set(CMAKE_FIND_ROOT_PATH /usr/aarch64-linux-gnu)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)

# Tests run through QEMU's user-mode emulator, with the ARM system root.
find_program(QEMU_AARCH64 qemu-aarch64)
if(QEMU_AARCH64)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${QEMU_AARCH64} -L /usr/aarch64-linux-gnu)
endif()
