# Every tests/gui_*.cpp is a GUI test program.
file(GLOB gui_test_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/gui_*.cpp)
if(NOT gui_test_sources)
    message(FATAL_ERROR "No GUI test sources (tests/gui_*.cpp) found")
endif()
foreach(src IN LISTS gui_test_sources)
    get_filename_component(name ${src} NAME_WE)
    tabuliga_gui_test(${name})
endforeach()

# Without a CUPS-PDF default printer the printer test skips itself; ctest
# shows it as skipped, not as passed.
if(TEST gui_print_cups)
    set_tests_properties(gui_print_cups PROPERTIES SKIP_REGULAR_EXPRESSION "SKIP   : ")
endif()
