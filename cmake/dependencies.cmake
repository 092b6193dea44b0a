# Every library comes from Debian's packages (scripts/deps installs them).
find_package(PkgConfig REQUIRED)
find_package(SDL2 CONFIG REQUIRED)
find_package(glm CONFIG REQUIRED)
find_package(fmt REQUIRED)
find_package(nlohmann_json REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(OpenSSL REQUIRED)
find_package(CURL REQUIRED)
find_package(ICU REQUIRED COMPONENTS uc)
find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)
find_package(Threads REQUIRED)

pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
add_library(deps::epoxy ALIAS PkgConfig::EPOXY)
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)
add_library(deps::stb ALIAS PkgConfig::STB)

# The FindBullet module, not Debian's BulletConfig.cmake (its paths are relative).
find_package(Bullet MODULE REQUIRED)
add_library(deps_bullet INTERFACE)
target_include_directories(deps_bullet SYSTEM INTERFACE ${BULLET_INCLUDE_DIRS})
target_link_libraries(deps_bullet INTERFACE ${BULLET_LIBRARIES})
add_library(deps::bullet ALIAS deps_bullet)

# What the desktop's platform layer links with; the browser build (cmake/web.cmake) has its own.
add_library(deps_engine_platform INTERFACE)
target_link_libraries(deps_engine_platform INTERFACE deps::epoxy SDL2::SDL2 SQLite::SQLite3 EGL ${CMAKE_DL_LIBS})
add_library(deps::engine_platform ALIAS deps_engine_platform)

