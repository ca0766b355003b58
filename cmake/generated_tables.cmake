# Tables the build writes from the lists kept in tools/.
get_filename_component(DRILL_TABLES_ROOT ${CMAKE_CURRENT_LIST_DIR}/.. ABSOLUTE)
# The host's Python, also under a cross toolchain.
find_program(DRILL_PYTHON NAMES python3 NO_CMAKE_FIND_ROOT_PATH REQUIRED)

# drill_generated_rows(TARGET SCRIPT TSV OUT DEPENDS...): OUT written by
# "python3 SCRIPT TSV OUT" into TARGET's generated/ folder, which TARGET's
# sources #include; written again whenever TSV, SCRIPT or a DEPENDS file
# changes.
function(drill_generated_rows target script tsv out)
  set(dir ${CMAKE_CURRENT_BINARY_DIR}/generated)
  add_custom_command(OUTPUT ${dir}/${out}
    COMMAND ${DRILL_PYTHON} ${script} ${tsv} ${dir}/${out}
    DEPENDS ${tsv} ${script} ${ARGN}
    COMMENT "Writing ${out} from ${tsv}"
    VERBATIM)
  target_sources(${target} PRIVATE ${dir}/${out})
  target_include_directories(${target} PRIVATE ${dir})
endfunction()

# drill_meaning_rows(TARGET TSV OUT): the rows of a meanings list (one
# "infinitive<TAB>meaning" a line, checked by tools/meanings/make_table.py)
# as C++ initialisers in OUT, which TARGET's sources #include; written again
# whenever the list, its checks, the word list or the chosen verbs change.
function(drill_meaning_rows target tsv out)
  drill_generated_rows(${target} ${DRILL_TABLES_ROOT}/tools/meanings/make_table.py ${tsv} ${out}
    ${DRILL_TABLES_ROOT}/data/infinitives.txt ${DRILL_TABLES_ROOT}/dalvoren/engine/tables.cpp)
endfunction()

# drill_frequency_rows(TARGET TSV OUT): the ranked verbs of TSV (written once
# by tools/frequency/rank_verbs.py, checked by tools/frequency/make_table.py:
# each in the word list and with a meaning) as C++ string literals in OUT.
function(drill_frequency_rows target tsv out)
  drill_generated_rows(${target} ${DRILL_TABLES_ROOT}/tools/frequency/make_table.py ${tsv} ${out}
    ${DRILL_TABLES_ROOT}/tools/meanings/make_table.py ${DRILL_TABLES_ROOT}/tools/meanings/meanings.tsv
    ${DRILL_TABLES_ROOT}/data/infinitives.txt ${DRILL_TABLES_ROOT}/dalvoren/engine/tables.cpp)
endfunction()
