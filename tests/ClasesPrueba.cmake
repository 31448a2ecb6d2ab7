# Read by CTest for each test program (carpeta_prueba, programa_prueba): asks
# the program for its test classes (--clases) and adds one test per class,
# named <carpeta>.<Clase>, that runs only that class. A program that is not
# built, or cannot list its classes, adds one failing test in their place.

if(NOT EXISTS "${programa_prueba}")
  add_test("${carpeta_prueba}.SIN_CONSTRUIR" "${programa_prueba}")
else()
  execute_process(COMMAND "${programa_prueba}" --clases
                  OUTPUT_VARIABLE clases_prueba RESULT_VARIABLE resultado_clases TIMEOUT 120)
  string(REGEX MATCHALL "[A-Za-z_][A-Za-z0-9_]*" clases_prueba "${clases_prueba}")
  if(NOT resultado_clases EQUAL 0 OR NOT clases_prueba)
    # Asked for a class it does not have, the program fails and says so.
    add_test("${carpeta_prueba}.SIN_CLASES" "${programa_prueba}")
    set_tests_properties("${carpeta_prueba}.SIN_CLASES" PROPERTIES
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen;TALVO_PRUEBA=SIN_CLASES")
  else()
    foreach(clase ${clases_prueba})
      add_test("${carpeta_prueba}.${clase}" "${programa_prueba}")
      set_tests_properties("${carpeta_prueba}.${clase}" PROPERTIES
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen;TALVO_PRUEBA=${clase}"
        TIMEOUT 1800)
    endforeach()
  endif()
endif()
