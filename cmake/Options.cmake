option(QUOBBLE_SANITIZE "Build with AddressSanitizer and UBSan" OFF)
option(QUOBBLE_SANITIZE_THREADS "Build with ThreadSanitizer, which rules out the other two" OFF)
option(QUOBBLE_WERROR "Treat warnings as errors" OFF)
option(QUOBBLE_TESTS "Build the tests" ON)
option(QUOBBLE_LTO "Optimise at link time, which fails on a type or function that two places define differently" OFF)

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR})

if(NOT CMAKE_BUILD_TYPE)
    set(CMAKE_BUILD_TYPE Release CACHE STRING "" FORCE)
endif()

# The tests' build: assertions stay in, and it is both quick to compile and quick enough to play every level.
set(CMAKE_CXX_FLAGS_SANITIZED "-Og -g1")

# Designated initialisers leave fields to their defaults on purpose.
add_compile_options(-Wall -Wextra -Wpedantic -Wnon-virtual-dtor -Woverloaded-virtual -Wno-missing-field-initializers)
# Fused multiply-adds round differently, and a recorded shot has to land the same in every build.
add_compile_options(-ffp-contract=off)

if(QUOBBLE_WERROR)
    add_compile_options(-Werror)
endif()

if(QUOBBLE_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_compile_definitions(_GLIBCXX_ASSERTIONS)
    add_link_options(-fsanitize=address,undefined)
endif()

if(QUOBBLE_SANITIZE_THREADS)
    add_compile_options(-fsanitize=thread)
    add_link_options(-fsanitize=thread)
endif()

# Only the linker sees the whole program, so only a link-time build can tell two classes of one name apart.
if(QUOBBLE_LTO)
    add_compile_options(-flto=auto)
    add_link_options(-flto=auto -Werror=odr -Werror=lto-type-mismatch)
endif()
