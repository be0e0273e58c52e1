# Release builds: every function and object in a section of its own, so that the linker drops what nothing reaches;
# inline functions stay out of the dynamic symbol table (the programs export their own functions for call stacks),
# and the linker optimises the symbol hash tables. The programs map less text and fewer symbols at start.
# Debug and instrumented builds are left as they are.
add_compile_options("$<$<CONFIG:Release>:-ffunction-sections;-fdata-sections>"
                    "$<$<AND:$<CONFIG:Release>,$<COMPILE_LANGUAGE:CXX>>:-fvisibility-inlines-hidden>")
add_link_options("$<$<CONFIG:Release>:LINKER:--gc-sections;LINKER:-O1>")

# A program's list of libraries starts with the toolkit's: most symbols the libraries look up as the program
# starts are the toolkit's, and the loader looks in the listed order, so they are found after fewer misses.
function(tamsin_toolkit_libraries_first target)
    # Named before the objects that need them, so they are kept whether or not the linker drops unneeded ones.
    target_link_options(${target} PRIVATE "LINKER:--push-state,--no-as-needed" "$<TARGET_FILE:Qt6::Core>"
                        "$<TARGET_FILE:Qt6::Gui>" "$<TARGET_FILE:Qt6::Widgets>" "LINKER:--pop-state")
endfunction()
