# Every outside library the project uses, found once. Targets link `verdelune_deps`
# (everything the framework and core need) or the named imported targets.

set(OpenGL_GL_PREFERENCE LEGACY)
find_package(OpenGL REQUIRED)
find_package(GLEW REQUIRED)
find_package(OpenMP REQUIRED)
find_package(Threads REQUIRED)
find_package(ZLIB REQUIRED)
find_package(pugixml REQUIRED)
find_package(Qt6 REQUIRED COMPONENTS Core Gui Widgets OpenGL OpenGLWidgets Svg Network Test)
find_package(PkgConfig REQUIRED)
pkg_check_modules(LUA REQUIRED IMPORTED_TARGET lua5.4)
pkg_check_modules(MINIZIP REQUIRED IMPORTED_TARGET minizip)
find_package(embree 3 REQUIRED)
find_package(OpenEXR REQUIRED)
find_package(Imath REQUIRED)
find_package(Boost REQUIRED)
find_package(glm REQUIRED)

find_library(FREEIMAGE_LIBRARY NAMES freeimage REQUIRED)
find_path(FREEIMAGE_INCLUDE_DIR FreeImage.h REQUIRED)
find_library(SQUISH_LIBRARY NAMES squish REQUIRED)
find_path(SQUISH_INCLUDE_DIR squish.h REQUIRED)
find_library(OSD_CPU_LIBRARY NAMES osdCPU REQUIRED)
find_path(OSD_INCLUDE_DIR opensubdiv/version.h REQUIRED)

set(CMAKE_AUTOMOC ON)

add_library(verdelune_deps INTERFACE)
target_include_directories(verdelune_deps INTERFACE
    "${FREEIMAGE_INCLUDE_DIR}" "${SQUISH_INCLUDE_DIR}" "${OSD_INCLUDE_DIR}")
target_link_libraries(verdelune_deps INTERFACE
    Qt6::Core Qt6::Gui Qt6::Widgets Qt6::OpenGL Qt6::OpenGLWidgets Qt6::Svg Qt6::Network
    OpenGL::GL OpenGL::GLU GLEW::GLEW OpenMP::OpenMP_CXX Threads::Threads
    ZLIB::ZLIB pugixml::pugixml PkgConfig::LUA PkgConfig::MINIZIP
    embree OpenEXR::OpenEXR Imath::Imath Boost::headers glm::glm
    "${FREEIMAGE_LIBRARY}" "${SQUISH_LIBRARY}" "${OSD_CPU_LIBRARY}")

# CGAL's Delaunay triangulation sits behind platform/delaunator; only that library links it.
find_package(CGAL REQUIRED)
