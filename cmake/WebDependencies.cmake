# The browser build's libraries: SDL2, Bullet, SQLite and libsndfile built for WebAssembly by
# scripts/web_libraries into LONGSHOT_WEB_PREFIX, with the header-only libraries beside them. The targets
# keep the names the native build's finders give, so no library's CMake list knows which build it is in.
if(NOT LONGSHOT_WEB_PREFIX)
  message(FATAL_ERROR "The browser build needs -DLONGSHOT_WEB_PREFIX=<prefix of scripts/web_libraries>")
endif()
set(web_include ${LONGSHOT_WEB_PREFIX}/include)
set(web_lib ${LONGSHOT_WEB_PREFIX}/lib)

find_package(SDL2 REQUIRED CONFIG)
find_package(meshoptimizer CONFIG REQUIRED)
if(NOT TARGET SDL2::SDL2)
  add_library(SDL2::SDL2 INTERFACE IMPORTED)
  target_link_libraries(SDL2::SDL2 INTERFACE SDL2::SDL2-static)
endif()

# WebGL 2 through emscripten's own GLES 3 headers: nothing to load.
add_library(PkgConfig::EPOXY INTERFACE IMPORTED)
add_library(PkgConfig::STB INTERFACE IMPORTED)
target_include_directories(PkgConfig::STB INTERFACE ${web_include}/stb)
add_library(PkgConfig::BULLETPC INTERFACE IMPORTED)
target_include_directories(PkgConfig::BULLETPC INTERFACE ${web_include}/bullet)
target_link_libraries(PkgConfig::BULLETPC INTERFACE
                      ${web_lib}/libBulletDynamics.a ${web_lib}/libBulletCollision.a ${web_lib}/libLinearMath.a)
add_library(PkgConfig::SNDFILE INTERFACE IMPORTED)
target_include_directories(PkgConfig::SNDFILE INTERFACE ${web_include})
target_link_libraries(PkgConfig::SNDFILE INTERFACE ${web_lib}/libsndfile.a)
add_library(SQLite::SQLite3 INTERFACE IMPORTED)
target_include_directories(SQLite::SQLite3 INTERFACE ${web_include})
target_link_libraries(SQLite::SQLite3 INTERFACE ${web_lib}/libsqlite3.a)
# emscripten's own OpenAL over Web Audio.
add_library(OpenAL::OpenAL INTERFACE IMPORTED)
target_link_options(OpenAL::OpenAL INTERFACE -lopenal)

foreach(header_only glm::glm nlohmann_json::nlohmann_json CLI11::CLI11 fmt::fmt)
  add_library(${header_only} INTERFACE IMPORTED)
  target_include_directories(${header_only} INTERFACE ${web_include})
endforeach()
target_compile_definitions(fmt::fmt INTERFACE FMT_HEADER_ONLY=1)
