# Debian packages: "cmake --build <dir> --target package" (or cpack in the build folder) makes one
# package per component:
#   aktarim         the windowed program (with its desktop entry and icon)
#   aktarim-yonet   the administration command of the central database
#   aktarim-servis  the network procedure service (systemd unit, system user, settings in /etc)
# Each package depends on the shared libraries dpkg-shlibdeps finds in its programs and on what
# they load at run time that no linker sees: Qt's SQL drivers (plugins) and, as a recommendation,
# the ODBC drivers. The Turkish catalogue is built into the program, so no translation package is
# needed; the xcb platform plugin and the TLS backend come with libqt6gui6 and libqt6network6,
# which shlibdeps names. Each package carries Debian's copyright file, its changelog
# (changelog.Debian.gz) and a manual page per program, made at build time from the program's own
# --help by help2man (scripts/setup installs it; without it the pages are left out and
# tests/packaging fails).
include(GNUInstallDirs)

set(AKTARIM_PACKAGING_DIR ${PROJECT_SOURCE_DIR}/packaging)

# The packages install under /usr: src/settings takes the programs' folder from the same place
# (a settings file is never written beside a packaged program).
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)

install(TARGETS aktarim RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT program)
install(FILES ${AKTARIM_PACKAGING_DIR}/aktarim.desktop
    DESTINATION ${CMAKE_INSTALL_DATADIR}/applications COMPONENT program)
install(FILES ${AKTARIM_PACKAGING_DIR}/aktarim.svg
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps COMPONENT program)

install(TARGETS aktarim-yonet RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT yonet)
# An example catalogue an administrator can import ("katalog-al"), in the SQL of the two servers
# a team's sources and targets run on, with the description of the folder layout.
install(FILES ${PROJECT_SOURCE_DIR}/demo/katalog/README.md
    DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/aktarim-yonet/ornek-katalog COMPONENT yonet)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/demo/katalog/postgresql
    ${PROJECT_SOURCE_DIR}/demo/katalog/sqlserver
    DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/aktarim-yonet/ornek-katalog COMPONENT yonet)

set(AKTARIM_PACKAGE_COMPONENTS program yonet)
if(TARGET aktarim-servis)
    list(APPEND AKTARIM_PACKAGE_COMPONENTS servis)
    install(TARGETS aktarim-servis RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT servis)
    # Absolute: /etc and /lib are not under the packages' /usr.
    install(FILES ${AKTARIM_PACKAGING_DIR}/aktarim-servis.ini DESTINATION /etc/aktarim-servis
        PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ COMPONENT servis)
    if(EXISTS ${AKTARIM_PACKAGING_DIR}/aktarim-servis.service)
        set(AKTARIM_SERVIS_UNIT ON)
        install(FILES ${AKTARIM_PACKAGING_DIR}/aktarim-servis.service
            DESTINATION /lib/systemd/system COMPONENT servis)
    else()
        set(AKTARIM_SERVIS_UNIT OFF)
    endif()
endif()

# The Debian packages' documents are made on Linux only (gzip, help2man).
if(UNIX AND NOT APPLE)
    # Copyright and changelog in Debian's formats, under each package's own documentation folder.
    set(AKTARIM_DOC_DIR ${PROJECT_BINARY_DIR}/packaging)
    add_custom_command(OUTPUT ${AKTARIM_DOC_DIR}/changelog.Debian.gz
        COMMAND ${CMAKE_COMMAND} -E make_directory ${AKTARIM_DOC_DIR}
        # -n: no name or time stamp in the archive, so that the same text gives the same bytes.
        COMMAND gzip -9nc ${AKTARIM_PACKAGING_DIR}/belgeler/changelog
            > ${AKTARIM_DOC_DIR}/changelog.Debian.gz
        DEPENDS ${AKTARIM_PACKAGING_DIR}/belgeler/changelog
        VERBATIM)
    set(AKTARIM_PACKAGE_FILES ${AKTARIM_DOC_DIR}/changelog.Debian.gz)

    # Each package's copyright, changelog and lintian overrides, and a manual page per program from
    # its --help (which needs no display), with the package's version.
    find_program(AKTARIM_HELP2MAN help2man)
    function(aktarim_package_documents target component name)
        if(NOT TARGET ${target})
            return()
        endif()
        install(FILES ${AKTARIM_PACKAGING_DIR}/belgeler/copyright
            ${AKTARIM_DOC_DIR}/changelog.Debian.gz
            DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${target} COMPONENT ${component})
        # The lintian tags the package is known to raise, each with its reason (README, "Packages").
        install(FILES ${AKTARIM_PACKAGING_DIR}/lintian/${target}
            DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides COMPONENT ${component})
        if(NOT AKTARIM_HELP2MAN)
            return()
        endif()
        set(page ${AKTARIM_DOC_DIR}/${target}.1)
        # The NAME line from a file: help2man reads its command line as Latin-1.
        file(CONFIGURE OUTPUT ${AKTARIM_DOC_DIR}/${target}.h2m
            CONTENT "[name]\n${target} \\- ${name}\n")
        add_custom_command(OUTPUT ${page}.gz
            # help2man keeps the Turkish letters only under a UTF-8 locale (its own default is C).
            COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8
                ${AKTARIM_HELP2MAN} --no-info --no-discard-stderr --section=1 --locale=C.UTF-8
                --version-string=${PROJECT_VERSION} --include=${AKTARIM_DOC_DIR}/${target}.h2m
                --output=${page} $<TARGET_FILE:${target}>
            COMMAND gzip -9nf ${page}
            DEPENDS ${target} ${AKTARIM_DOC_DIR}/${target}.h2m
            VERBATIM)
        set(AKTARIM_PACKAGE_FILES ${AKTARIM_PACKAGE_FILES} ${page}.gz PARENT_SCOPE)
        install(FILES ${page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT ${component})
    endfunction()
    if(NOT AKTARIM_HELP2MAN)
        message(STATUS "help2man not found: the packages are made without manual pages")
    endif()
    aktarim_package_documents(aktarim program
        "firma veritabanından hedef veritabanına kayıt aktarımı")
    aktarim_package_documents(aktarim-yonet yonet
        "aktarım merkezi veritabanının yönetim komutu")
    aktarim_package_documents(aktarim-servis servis "aktarım programlarının ağ yordam servisi")
    # Made with the rest of the build, so that "package" (which builds all first) finds them.
    add_custom_target(aktarim-belgeler ALL DEPENDS ${AKTARIM_PACKAGE_FILES})
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME aktarim)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Tembrix Yazılım")
set(CPACK_PACKAGE_CONTACT "Tembrix Yazılım <aktarim@tembrix.example>")
set(CPACK_COMPONENTS_ALL ${AKTARIM_PACKAGE_COMPONENTS})
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The packaging's own revision after the program's version (1.0.1.0-1), as the changelog says.
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_SOURCE aktarim)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# A RelWithDebInfo build's programs carry their debugging information; the packages do not.
set(CPACK_STRIP_FILES ON)

# Qt's SQL drivers by the central database and the connections each program opens: the program
# reaches SQLite, PostgreSQL and SQL Server (ODBC); the command and the service only the central
# database (SQLite or PostgreSQL).
set(AKTARIM_SQL_CENTRAL "libqt6sql6-sqlite, libqt6sql6-psql")

set(CPACK_DEBIAN_PROGRAM_PACKAGE_NAME aktarim)
set(CPACK_DEBIAN_PROGRAM_PACKAGE_SECTION database)
set(CPACK_DEBIAN_PROGRAM_PACKAGE_DEPENDS "${AKTARIM_SQL_CENTRAL}, libqt6sql6-odbc")
# The ODBC drivers are recommended, not required: which one a connection uses is the
# installation's choice (FreeTDS's or another vendor's driver for SQL Server, psqlODBC), and the
# program starts and signs in without any.
set(CPACK_DEBIAN_PROGRAM_PACKAGE_RECOMMENDS "tdsodbc, odbc-postgresql")
# Platform plugins besides xcb (Wayland and others).
set(CPACK_DEBIAN_PROGRAM_PACKAGE_SUGGESTS "qt6-qpa-plugins")
set(CPACK_COMPONENT_PROGRAM_DESCRIPTION
    "Tembrix Yazılım Aktarım: firma veritabanından hedef veritabanına kayıt aktarımı
Bir firmanın SQL aktarım kataloğunu kaynak ve hedef veritabanlarında
çalıştıran, sonuçlarını gösteren masaüstü programı; pencere açmadan aktarım
için aktar komutu.")

set(CPACK_DEBIAN_YONET_PACKAGE_NAME aktarim-yonet)
set(CPACK_DEBIAN_YONET_PACKAGE_SECTION admin)
set(CPACK_DEBIAN_YONET_PACKAGE_DEPENDS "${AKTARIM_SQL_CENTRAL}")
set(CPACK_COMPONENT_YONET_DESCRIPTION
    "Tembrix Yazılım Aktarım: merkezi veritabanının yönetim komutu
Merkezi veritabanını kurar, kullanıcı, yetki, kurulum ve sürüm tanımlar,
firma kataloglarını alır ve verir, servise tek bir çağrı gönderir.")

set(CPACK_DEBIAN_SERVIS_PACKAGE_NAME aktarim-servis)
set(CPACK_DEBIAN_SERVIS_PACKAGE_SECTION net)
set(CPACK_DEBIAN_SERVIS_PACKAGE_DEPENDS "${AKTARIM_SQL_CENTRAL}, adduser")
set(CPACK_DEBIAN_SERVIS_PACKAGE_CONTROL_EXTRA
    ${AKTARIM_PACKAGING_DIR}/servis/postinst ${AKTARIM_PACKAGING_DIR}/servis/prerm
    ${AKTARIM_PACKAGING_DIR}/servis/postrm ${AKTARIM_PACKAGING_DIR}/servis/conffiles)
set(CPACK_COMPONENT_SERVIS_DESCRIPTION
    "Tembrix Yazılım Aktarım: ağ yordam servisi
Aktarım programlarının merkezi veritabanına HTTPS üzerinden ulaştığı
servis; systemd birimi, aktarim-servis sistem kullanıcısı ve
/etc/aktarim-servis ayarları.")

include(CPack)

# The packages built and started from an extracted tree (tests/packaging).
add_subdirectory(${PROJECT_SOURCE_DIR}/tests/packaging ${PROJECT_BINARY_DIR}/tests/packaging)
