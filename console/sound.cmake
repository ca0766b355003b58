# Where tones go: the audio device (SDL2), a WAV file, or nowhere.
find_package(SDL2 REQUIRED)
find_package(Threads REQUIRED)
add_library(console_sound STATIC
  ${CMAKE_CURRENT_LIST_DIR}/sound.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sound_wav.cpp)
target_include_directories(console_sound PUBLIC ${CMAKE_CURRENT_LIST_DIR})
# SDL2 is loaded at run time (dlopen): only its headers are needed here.
target_include_directories(console_sound PRIVATE $<TARGET_PROPERTY:SDL2::SDL2,INTERFACE_INCLUDE_DIRECTORIES>)
target_link_libraries(console_sound PRIVATE Threads::Threads ${CMAKE_DL_LIBS})

drill_test(sound_tests SOURCES ${CMAKE_CURRENT_LIST_DIR}/sound_test.cpp LIBS console_sound)
