# Release builds: every function and object in a section of its own, so that the linker drops what nothing reaches;
# inline functions stay out of the dynamic symbol table (the programs export their own functions for call stacks),
# and the linker optimises the symbol hash tables. The programs map less text and fewer symbols at start.
# Debug and instrumented builds are left as they are.
add_compile_options("$<$<CONFIG:Release>:-ffunction-sections;-fdata-sections>"
                    "$<$<AND:$<CONFIG:Release>,$<COMPILE_LANGUAGE:CXX>>:-fvisibility-inlines-hidden>")
add_link_options("$<$<CONFIG:Release>:LINKER:--gc-sections;LINKER:-O1>")
