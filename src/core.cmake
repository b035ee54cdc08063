# The core on the C++ standard library alone: text in and out, the script's
# rules, the input method's composer and the command line converter.
# src/CMakeLists.txt and the Windows build (windows/) both include it, so both
# build the same sources the same way.
set(core ${CMAKE_CURRENT_LIST_DIR})

# Text in and out: UTF-8 to UTF-16 and back, and a stream read in pieces, on
# the C++ standard library alone, for the rules, the store and the browser.
add_library(text_io STATIC ${core}/text_io/count.cpp ${core}/text_io/count.h ${core}/text_io/stream.cpp ${core}/text_io/stream.h ${core}/text_io/utf.cpp ${core}/text_io/utf.h)
target_include_directories(text_io PUBLIC ${core})
set_source_files_properties(${core}/text_io/stream.cpp ${core}/text_io/utf.cpp PROPERTIES COMPILE_OPTIONS -O3)
set_target_properties(text_io PROPERTIES AUTOMOC OFF)

# What the editor keeps on disk, as bytes: a draft's format and a text file's
# encodings and line breaks, so that every surface keeps files the same way.
# The files themselves are each surface's own (src/store/ on Qt, src/win32/).
add_library(store_core STATIC
  ${core}/store/draft_format.cpp ${core}/store/draft_format.h
  ${core}/store/text_format.cpp ${core}/store/text_format.h)
target_include_directories(store_core PUBLIC ${core})
target_link_libraries(store_core PUBLIC text_io)
set_target_properties(store_core PROPERTIES AUTOMOC OFF)

# The text apart from its layout: the buffer with its undo, and where its
# paragraphs wrap, so that any surface (emscripten and mingw among them) can
# build it; the Windows window keeps its undo history in the buffer.
add_library(text_core STATIC
  ${core}/document/text_breaks.cpp ${core}/document/text_breaks.h
  ${core}/document/text_buffer.cpp ${core}/document/text_buffer.h
  ${core}/document/wrap_model.cpp ${core}/document/wrap_model.h)
target_include_directories(text_core PUBLIC ${core})
# Every line of a long paragraph is found by these: worth -O3.
set_source_files_properties(${core}/document/text_breaks.cpp ${core}/document/wrap_model.cpp PROPERTIES COMPILE_OPTIONS -O3)
set_target_properties(text_core PROPERTIES AUTOMOC OFF)

# The script's knowledge: Latin to Aksara Sunda and back, the check and live
# typing, on the C++ standard library alone, so that the same code runs in the
# window, on the command line, in the input method and in a browser.
add_library(aksara STATIC
  ${core}/aksara/at_caret.cpp ${core}/aksara/at_caret.h
  ${core}/aksara/check.cpp ${core}/aksara/check.h
  ${core}/aksara/convert.cpp ${core}/aksara/convert.h ${core}/aksara/latin_lexer.h ${core}/aksara/to_latin.cpp ${core}/aksara/writers.h
  ${core}/aksara/find.cpp ${core}/aksara/find.h
  ${core}/aksara/help.cpp ${core}/aksara/help.h
  ${core}/aksara/inventory.cpp ${core}/aksara/inventory.h
  ${core}/aksara/lexicon.cpp ${core}/aksara/lexicon.h
  ${core}/aksara/typing.cpp ${core}/aksara/typing.h
  ${core}/aksara/word_edit.cpp ${core}/aksara/word_edit.h)
target_include_directories(aksara PUBLIC ${core})
target_link_libraries(aksara PUBLIC text_io)
# The converter and the reader run once per character of a file: worth -O3.
set_source_files_properties(${core}/aksara/convert.cpp ${core}/aksara/find.cpp ${core}/aksara/to_latin.cpp PROPERTIES COMPILE_OPTIONS -O3)
set_target_properties(aksara PROPERTIES AUTOMOC OFF)

# The on-screen keys and the window's design as data, and what a press does,
# for every surface that shows them.
add_library(keys STATIC ${core}/keyboard/keys.cpp ${core}/keyboard/keys.h ${core}/keyboard/layout.h)
target_include_directories(keys PUBLIC ${core})
target_link_libraries(keys PUBLIC aksara)
set_target_properties(keys PROPERTIES AUTOMOC OFF)

add_executable(merolipa-aksara ${core}/aksara_main.cpp)
target_link_libraries(merolipa-aksara PRIVATE aksara)
target_compile_definitions(merolipa-aksara PRIVATE MEROLIPA_VERSION="${PROJECT_VERSION}")
set_target_properties(merolipa-aksara PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR})
if(NOT WIN32)
  install(TARGETS merolipa-aksara RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()

# An input method's typing on the same rules: keys in, preedit and commits
# out, on the standard library like the rules, so it is tested without any
# input method framework.
add_library(ime STATIC
  ${core}/ime/client_ways.cpp ${core}/ime/client_ways.h
  ${core}/ime/composer.cpp ${core}/ime/composer.h
  ${core}/ime/dead_keys.cpp ${core}/ime/dead_keys.h
  ${core}/ime/field.cpp ${core}/ime/field.h
  ${core}/ime/hidden_field.cpp ${core}/ime/hidden_field.h
  ${core}/ime/key_kinds.cpp ${core}/ime/key_kinds.h
  ${core}/ime/own_words.cpp ${core}/ime/own_words.h
  ${core}/ime/surrounding.cpp ${core}/ime/surrounding.h
  ${core}/ime/word_fix.cpp ${core}/ime/word_fix.h)
target_link_libraries(ime PUBLIC aksara)
set_target_properties(ime PROPERTIES AUTOMOC OFF)
