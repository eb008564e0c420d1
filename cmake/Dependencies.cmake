# scripts/packages.txt lists the Debian packages that provide these.
find_package(box2d REQUIRED)
find_package(CLI11 REQUIRED)
find_package(fmt REQUIRED)
find_package(nlohmann_json REQUIRED)
find_package(SQLiteCpp REQUIRED)
find_package(Threads REQUIRED)

find_package(PkgConfig REQUIRED)
pkg_check_modules(desktop_libraries REQUIRED IMPORTED_TARGET sdl2 pixman-1)
# Only their headers: the game loads the libraries of images, sound, music and lettering when it first needs them.
pkg_check_modules(late_libraries REQUIRED SDL2_image SDL2_mixer SDL2_ttf libmpg123)
# The tests and the bench set the game's own reading of pictures beside the image library's.
pkg_check_modules(image_library REQUIRED IMPORTED_TARGET SDL2_image)
pkg_check_modules(libdeflate REQUIRED IMPORTED_TARGET libdeflate)
# Only its header: the game loads the library when it first sends a request.
pkg_check_modules(curl REQUIRED libcurl)
