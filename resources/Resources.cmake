# Draws the window's pictures and synthesises its sounds at build time, then
# compiles them into a Qt resource source for the vxui library. Included from
# ui/CMakeLists.txt so the generated source and its rules share one directory.
# Sets VX_RESOURCE_SOURCES and VX_RESOURCE_DIR.
find_package(Qt6 REQUIRED COMPONENTS Gui)

file(GLOB VX_RESGEN_SOURCES CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/resources/*.cpp
  ${CMAKE_SOURCE_DIR}/resources/*.h)
add_executable(vxresgen ${VX_RESGEN_SOURCES})
target_include_directories(vxresgen PRIVATE ${CMAKE_SOURCE_DIR})
target_link_libraries(vxresgen PRIVATE Qt6::Gui)
set_target_properties(vxresgen PROPERTIES
  AUTOMOC OFF
  RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)

set(VX_RESOURCE_DIR ${CMAKE_BINARY_DIR}/generated/resources)
add_custom_command(
  OUTPUT ${VX_RESOURCE_DIR}/vxresources.qrc
  COMMAND vxresgen ${VX_RESOURCE_DIR}
  DEPENDS vxresgen
  COMMENT "Drawing the window's pictures and sounds")
add_custom_command(
  OUTPUT ${VX_RESOURCE_DIR}/qrc_vxresources.cpp
  COMMAND Qt6::rcc --name vxresources --output ${VX_RESOURCE_DIR}/qrc_vxresources.cpp
          ${VX_RESOURCE_DIR}/vxresources.qrc
  DEPENDS ${VX_RESOURCE_DIR}/vxresources.qrc Qt6::rcc
  COMMENT "Compiling the window's pictures and sounds into the program")
set(VX_RESOURCE_SOURCES ${VX_RESOURCE_DIR}/qrc_vxresources.cpp)

# The icons of the program and its two file kinds at every size of the theme.
install(DIRECTORY ${VX_RESOURCE_DIR}/icons/ DESTINATION share/icons)
