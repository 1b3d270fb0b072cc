# Translations, with gettext. A text domain is a template (.pot) gathered from its sources, and one catalog (.po)
# per language in its po folder, listed in the folder's LINGUAS. The build merges each catalog with the template
# as it stands (texts no longer in the sources drop out, new ones show in English until translated), compiles it
# to <build>/locale/<language>/LC_MESSAGES/<domain>.mo, where a program run from the build tree finds it, and
# installs it under share/locale.
#
#   orvel_translation_domain(<domain> PO_DIR <folder> [SOURCES <C++ files>] [KEYWORDS <xgettext keywords>]
#                            [TEMPLATES <.pot files made by the build>] [DEPENDS <targets>] [COMPONENTS <names>])
# SOURCES are relative to the project's root.
#
# Without the gettext tools the build says so once and the programs run in English.
find_program(ORVEL_XGETTEXT xgettext)
find_program(ORVEL_MSGCAT msgcat)
find_program(ORVEL_MSGMERGE msgmerge)
find_program(ORVEL_MSGFMT msgfmt)
if(ORVEL_XGETTEXT AND ORVEL_MSGCAT AND ORVEL_MSGMERGE AND ORVEL_MSGFMT)
  set(ORVEL_HAVE_GETTEXT_TOOLS ON)
else()
  set(ORVEL_HAVE_GETTEXT_TOOLS OFF)
  message(STATUS "Translations: off (the gettext tools msgfmt, msgmerge, msgcat and xgettext are not installed)")
endif()
set(ORVEL_LOCALE_BUILD_DIR ${PROJECT_BINARY_DIR}/locale)

function(orvel_translation_domain domain)
  cmake_parse_arguments(T "" "PO_DIR" "SOURCES;KEYWORDS;TEMPLATES;DEPENDS;COMPONENTS" ${ARGN})
  if(NOT ORVEL_HAVE_GETTEXT_TOOLS)
    return()
  endif()
  set(work ${PROJECT_BINARY_DIR}/po/${domain})
  file(MAKE_DIRECTORY ${work})
  set(pot ${work}/${domain}.pot)
  set(parts ${T_TEMPLATES})
  if(T_SOURCES)
    set(keyword_flags -k)
    foreach(k IN LISTS T_KEYWORDS)
      list(APPEND keyword_flags --keyword=${k})
    endforeach()
    # The template names the sources from the project's root, wherever it is built.
    set(absolute_sources "")
    foreach(source IN LISTS T_SOURCES)
      list(APPEND absolute_sources ${PROJECT_SOURCE_DIR}/${source})
    endforeach()
    add_custom_command(OUTPUT ${work}/code.pot
      COMMAND ${ORVEL_XGETTEXT} --force-po --from-code=UTF-8 --language=C++ --add-comments=Translators:
        ${keyword_flags} --package-name=${domain} --package-version=${PROJECT_VERSION}
        --directory=${PROJECT_SOURCE_DIR} -o ${work}/code.pot ${T_SOURCES}
      DEPENDS ${absolute_sources}
      COMMENT "Gathering the texts of ${domain}'s code"
      VERBATIM)
    list(APPEND parts ${work}/code.pot)
  endif()
  add_custom_command(OUTPUT ${pot}
    COMMAND ${ORVEL_MSGCAT} --use-first --to-code=UTF-8 -o ${pot} ${parts}
    DEPENDS ${parts} ${T_DEPENDS}
    COMMENT "Making the translation template ${domain}.pot"
    VERBATIM)

  file(STRINGS ${T_PO_DIR}/LINGUAS languages REGEX "^[^#]")
  string(REGEX REPLACE "[ \t]+" ";" languages "${languages}")
  set(outputs ${pot})
  foreach(lang IN LISTS languages)
    set(merged ${work}/${lang}.po)
    set(mo ${ORVEL_LOCALE_BUILD_DIR}/${lang}/LC_MESSAGES/${domain}.mo)
    add_custom_command(OUTPUT ${merged} ${mo}
      COMMAND ${ORVEL_MSGMERGE} --quiet --no-fuzzy-matching --no-wrap -o ${merged} ${T_PO_DIR}/${lang}.po ${pot}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${ORVEL_LOCALE_BUILD_DIR}/${lang}/LC_MESSAGES
      COMMAND ${ORVEL_MSGFMT} --check -o ${mo} ${merged}
      DEPENDS ${T_PO_DIR}/${lang}.po ${pot}
      COMMENT "Compiling the ${lang} catalog of ${domain}"
      VERBATIM)
    list(APPEND outputs ${merged} ${mo})
    foreach(component IN LISTS T_COMPONENTS)
      install(FILES ${mo} DESTINATION share/locale/${lang}/LC_MESSAGES COMPONENT ${component})
    endforeach()
  endforeach()
  # msgfmt --desktop and --xml read the languages from the folder of the merged catalogs.
  configure_file(${T_PO_DIR}/LINGUAS ${work}/LINGUAS COPYONLY)
  add_custom_target(orvel_translations_${domain} ALL DEPENDS ${outputs})
endfunction()

# Makes <output> from <template> with the merged catalogs of the domain whose po folder is <po_dir>: KIND is
# desktop (a launcher entry) or xml (AppStream metainfo). Without the gettext tools the template is copied.
function(orvel_translate_file domain po_dir kind template output)
  if(NOT ORVEL_HAVE_GETTEXT_TOOLS)
    configure_file(${template} ${output} COPYONLY)
    return()
  endif()
  set(work ${PROJECT_BINARY_DIR}/po/${domain})
  file(STRINGS ${po_dir}/LINGUAS languages REGEX "^[^#]")
  string(REGEX REPLACE "[ \t]+" ";" languages "${languages}")
  set(catalogs "")
  foreach(lang IN LISTS languages)
    list(APPEND catalogs ${work}/${lang}.po)
  endforeach()
  add_custom_command(OUTPUT ${output}
    COMMAND ${ORVEL_MSGFMT} --${kind} --template=${template} -d ${work} -o ${output}
    DEPENDS ${template} ${catalogs}
    COMMENT "Translating ${output}"
    VERBATIM)
endfunction()
