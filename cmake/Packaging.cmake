# Debian packages: "cmake --build <dir> --target package" (or cpack in the build folder) makes one
# package per component:
#   aktarim         the windowed program (with its desktop entry and icon)
#   aktarim-yonet   the administration command of the central database
#   aktarim-servis  the network procedure service (systemd unit, system user, settings in /etc)
# Each package depends on the shared libraries dpkg-shlibdeps finds in its programs and on what
# they load at run time that no linker sees: Qt's SQL drivers (plugins) and, as a recommendation,
# the ODBC drivers. The Turkish catalogue is built into the program, so no translation package is
# needed; the xcb platform plugin and the TLS backend come with libqt6gui6 and libqt6network6,
# which shlibdeps names.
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

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME aktarim)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Tembrix Yazılım")
set(CPACK_PACKAGE_CONTACT "Tembrix Yazılım <aktarim@tembrix.example>")
set(CPACK_COMPONENTS_ALL ${AKTARIM_PACKAGE_COMPONENTS})
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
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
Bir firmanın SQL aktarım kataloğunu kaynak ve hedef veritabanlarında çalıştıran,
sonuçlarını gösteren masaüstü programı; pencere açmadan aktarım için aktar komutu.")

set(CPACK_DEBIAN_YONET_PACKAGE_NAME aktarim-yonet)
set(CPACK_DEBIAN_YONET_PACKAGE_SECTION admin)
set(CPACK_DEBIAN_YONET_PACKAGE_DEPENDS "${AKTARIM_SQL_CENTRAL}")
set(CPACK_COMPONENT_YONET_DESCRIPTION
    "Tembrix Yazılım Aktarım: merkezi veritabanının yönetim komutu
Merkezi veritabanını kurar, kullanıcı, yetki, kurulum ve sürüm tanımlar, firma
kataloglarını alır ve verir, servise tek bir çağrı gönderir.")

set(CPACK_DEBIAN_SERVIS_PACKAGE_NAME aktarim-servis)
set(CPACK_DEBIAN_SERVIS_PACKAGE_SECTION net)
set(CPACK_DEBIAN_SERVIS_PACKAGE_DEPENDS "${AKTARIM_SQL_CENTRAL}, adduser")
set(CPACK_DEBIAN_SERVIS_PACKAGE_CONTROL_EXTRA
    ${AKTARIM_PACKAGING_DIR}/servis/postinst ${AKTARIM_PACKAGING_DIR}/servis/prerm
    ${AKTARIM_PACKAGING_DIR}/servis/postrm ${AKTARIM_PACKAGING_DIR}/servis/conffiles)
set(CPACK_COMPONENT_SERVIS_DESCRIPTION
    "Tembrix Yazılım Aktarım: ağ yordam servisi
Aktarım programlarının merkezi veritabanına HTTPS üzerinden ulaştığı servis;
systemd birimi, aktarim-servis sistem kullanıcısı ve /etc/aktarim-servis ayarları.")

include(CPack)

# The packages built and started from an extracted tree (tests/packaging).
add_subdirectory(${PROJECT_SOURCE_DIR}/tests/packaging ${PROJECT_BINARY_DIR}/tests/packaging)
