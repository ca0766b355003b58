# Where tones go: the audio device (SDL2), a WAV file, or nowhere.
find_package(SDL2 REQUIRED)
find_package(Threads REQUIRED)
add_library(console_sound STATIC
  ${CMAKE_CURRENT_LIST_DIR}/sound.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sound_wav.cpp)
target_include_directories(console_sound PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(console_sound PRIVATE SDL2::SDL2 Threads::Threads ${CMAKE_DL_LIBS})

drill_test(sound_tests SOURCES ${CMAKE_CURRENT_LIST_DIR}/sound_test.cpp LIBS console_sound)
