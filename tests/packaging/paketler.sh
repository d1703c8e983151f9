#!/usr/bin/env bash
# The Debian packages: made by CPack into a scratch folder from the programs already built,
# extracted with dpkg-deb (no root needed) and each program started from the extracted tree with
# --help; the control fields, lintian's verdict, the documents (copyright, changelog, manual
# pages), the programs' hardening, the desktop entry and icon, and the service's files checked.
# Where systemd runs (and as root) the service is also started under its packaged unit's
# confinement; elsewhere that part says SKIP.
# Usage: paketler.sh CPACK CPACK_CONFIG SERVIS UNIT HARDENED
#   SERVIS:   "servis" when the service program is built (its package is made), empty otherwise
#   UNIT:     ON when the service's systemd unit is packaged
#   HARDENED: ON when the build is the packages' own (optimised, no sanitizers): the programs'
#             hardening is checked and a lintian warning fails the test
set -uo pipefail

CPACK=$1
CONFIG=$2
SERVIS=${3:-}
UNIT=${4:-OFF}
HARDENED=${5:-OFF}

hatalar=0
hata() {
    echo "FAIL: $*" >&2
    hatalar=$((hatalar + 1))
}
tamam() { echo "PASS: $*"; }

for arac in dpkg-deb dpkg-shlibdeps lintian readelf file; do
    command -v "$arac" >/dev/null || {
        echo "FAIL: $arac is missing (scripts/setup installs it)" >&2
        exit 1
    }
done

gecici=$(mktemp -d)
trap 'rm -rf "$gecici"' EXIT

if ! "$CPACK" --config "$CONFIG" -G DEB -B "$gecici/paketler" >"$gecici/cpack.log" 2>&1; then
    cat "$gecici/cpack.log" >&2
    echo "FAIL: cpack could not make the packages" >&2
    exit 1
fi

paket() { ls "$gecici"/paketler/"$1"_*.deb 2>/dev/null | head -n 1; }

# package, a line of what it must depend on (each name checked), then what it must recommend.
paketler=(
    "aktarim|libqt6sql6-sqlite libqt6sql6-psql libqt6sql6-odbc libqt6widgets6 libsodium23|tdsodbc odbc-postgresql"
    "aktarim-yonet|libqt6sql6-sqlite libqt6sql6-psql libqt6core6 libsodium23|"
)
[ -n "$SERVIS" ] &&
    paketler+=("aktarim-servis|libqt6sql6-sqlite libqt6sql6-psql adduser|")

kok=$gecici/kok
mkdir -p "$kok"
for satir in "${paketler[@]}"; do
    IFS='|' read -r ad bagimlilik oneri <<<"$satir"
    deb=$(paket "$ad")
    if [ -z "$deb" ]; then
        hata "no package $ad among: $(ls "$gecici/paketler")"
        continue
    fi
    [ "$(dpkg-deb -f "$deb" Package)" = "$ad" ] || hata "$ad: Package field"
    depends=$(dpkg-deb -f "$deb" Depends)
    for d in $bagimlilik; do
        # A name in the list, alone or with a version.
        grep -Eq "(^|, )$d( \(|,|$)" <<<"$depends" || hata "$ad: Depends lacks $d: $depends"
    done
    recommends=$(dpkg-deb -f "$deb" Recommends)
    for r in $oneri; do
        grep -Eq "(^|, )$r( \(|,|$)" <<<"$recommends" || hata "$ad: Recommends lacks $r"
    done
    dpkg-deb -x "$deb" "$kok" || hata "$ad: dpkg-deb -x"
    tamam "$ad: $(basename "$deb"), Depends: $depends"
done

# Lintian: no error and no warning. The tags a package is known to raise are overridden in the
# package itself (packaging/lintian/), each with its reason.
# Its scratch files go to this test's own folder (lintian leaves some behind).
mkdir -p "$gecici/lintian-tmp"
if [ "$HARDENED" = ON ]; then siniri=error,warning; else siniri=error; fi
if TMPDIR=$gecici/lintian-tmp lintian --fail-on "$siniri" "$gecici"/paketler/*.deb \
    >"$gecici/lintian.log" 2>&1; then
    tamam "lintian: no $siniri"
    grep -E '^[EW]:' "$gecici/lintian.log"
else
    hata "lintian: $(grep -E '^[EW]:' "$gecici/lintian.log" || cat "$gecici/lintian.log")"
fi

# Each package's copyright file and changelog in Debian's formats.
for satir in "${paketler[@]}"; do
    ad=${satir%%|*}
    belge=$kok/usr/share/doc/$ad
    grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' \
        "$belge/copyright" 2>/dev/null || hata "$ad: no copyright file in Debian's format"
    surum=$(dpkg-deb -f "$(paket "$ad")" Version)
    ilk=$(gzip -dc "$belge/changelog.Debian.gz" 2>/dev/null | head -n 1)
    [[ "$ilk" == "aktarim ($surum) "* ]] || hata "$ad: changelog.Debian.gz does not begin with version $surum: $ilk"
done

# The administration package's example catalogue: the layout's description and a catalogue the
# README's "katalog-al" imports.
ornek=$kok/usr/share/doc/aktarim-yonet/ornek-katalog
if [ -f "$ornek/README.md" ] && ls "$ornek"/postgresql/gruplar/*/grup.ini >/dev/null 2>&1 &&
    [ -d "$ornek/sqlserver/kurulum" ]; then
    tamam "aktarim-yonet: example catalogue in /usr/share/doc/aktarim-yonet/ornek-katalog"
else
    hata "aktarim-yonet: no example catalogue under /usr/share/doc/aktarim-yonet/ornek-katalog"
fi

# Each program starts from the extracted tree and prints its help. The programs are stripped,
# built with the compiler's hardening (stack protector, checked string and memory calls,
# relocations read-only after start) and have a manual page made from that help.
# program|its help must hold this line (fixed string)
programlar=(
    "usr/bin/aktarim|Kullanım: aktarim [--ayarlar DOSYA]"
    "usr/bin/aktarim-yonet|[--ayarlar DOSYA] KOMUT [seçenekler]"
)
[ -n "$SERVIS" ] && programlar+=("usr/bin/aktarim-servis|--ayarlar DOSYA")
for satir in "${programlar[@]}"; do
    IFS='|' read -r yol satirHelp <<<"$satir"
    if [ ! -x "$kok/$yol" ]; then
        hata "$yol is not in the packages"
        continue
    fi
    cikti=$("$kok/$yol" --help 2>&1)
    kod=$?
    [ $kod -eq 0 ] || hata "$yol --help exited $kod: $cikti"
    grep -qF -- "$satirHelp" <<<"$cikti" || hata "$yol --help lacks \"$satirHelp\": $cikti"
    for bolum in "Çıkış durumları:" "Ortam değişkenleri:"; do
        grep -qF -- "$bolum" <<<"$cikti" || hata "$yol --help lacks \"$bolum\""
    done
    surum=$("$kok/$yol" --version 2>&1)
    grep -Eq "^${yol##*/} [0-9]+(\.[0-9]+)+$" <<<"$surum" || hata "$yol --version: $surum"
    file -L "$kok/$yol" | grep -q "not stripped" && hata "$yol is not stripped"
    if [ "$HARDENED" = ON ]; then
        readelf -lW "$kok/$yol" | grep -q GNU_RELRO || hata "$yol: no RELRO"
        readelf -dW "$kok/$yol" | grep -Eq 'BIND_NOW|FLAGS_1.* NOW' ||
            hata "$yol: not bound at start (-z now)"
        semboller=$(readelf --dyn-syms -W "$kok/$yol")
        grep -q __stack_chk_fail <<<"$semboller" || hata "$yol: no stack protector"
        grep -Eq '__[a-z0-9_]+_chk' <<<"$(grep -v __stack_chk <<<"$semboller")" ||
            hata "$yol: no checked (fortified) calls"
    fi
    ad=${yol##*/}
    sayfa=$kok/usr/share/man/man1/$ad.1.gz
    if [ -f "$sayfa" ]; then
        metin=$(gzip -dc "$sayfa")
        grep -q "^$ad \\\\- " <<<"$metin" || hata "$ad.1: no NAME line"
        # The Turkish letters reach the page whole (help2man under a UTF-8 locale).
        grep -q 'ı' <<<"$metin" && ! grep -q '??\|Ä' <<<"$metin" || hata "$ad.1: Turkish letters lost"
    else
        hata "no manual page $ad.1.gz"
    fi
    tamam "$yol --help, hardening, manual page"
done

# The desktop entry and its icon.
masaustu=$kok/usr/share/applications/aktarim.desktop
if [ -f "$masaustu" ]; then
    grep -qx "Exec=aktarim" "$masaustu" || hata "desktop entry: Exec"
    grep -qx "Icon=aktarim" "$masaustu" || hata "desktop entry: Icon"
    if command -v desktop-file-validate >/dev/null; then
        desktop-file-validate "$masaustu" || hata "desktop-file-validate"
    fi
    tamam "desktop entry"
else
    hata "no desktop entry"
fi
[ -f "$kok/usr/share/icons/hicolor/scalable/apps/aktarim.svg" ] || hata "no icon"

if [ -n "$SERVIS" ]; then
    deb=$(paket aktarim-servis)
    kontrol=$gecici/servis-kontrol
    dpkg-deb -e "$deb" "$kontrol"
    grep -qx "/etc/aktarim-servis/aktarim-servis.ini" "$kontrol/conffiles" ||
        hata "the service's settings are not a conffile"
    grep -q "adduser --system" "$kontrol/postinst" || hata "postinst makes no system user"
    for betik in postinst prerm postrm; do
        [ -x "$kontrol/$betik" ] || hata "$betik is not executable"
        sh -n "$kontrol/$betik" || hata "$betik is not a valid shell script"
    done
    # Readable by root and, once postinst gave it its group, the service's user alone.
    kip=$(dpkg-deb -c "$deb" | awk '$6 == "./etc/aktarim-servis/aktarim-servis.ini" { print $1 }')
    [ "$kip" = "-rw-r-----" ] || hata "settings file mode: '$kip'"
    ayarlar=$kok/etc/aktarim-servis/aktarim-servis.ini
    # The example names the keys the service reads.
    for anahtar in Sertifika Anahtar MerkezVeritabani DinlemeAdresi Port PgSifreDosyasi; do
        grep -Eq "^;?$anahtar=" "$ayarlar" || hata "example settings lack $anahtar"
    done
    if [ "$UNIT" = ON ]; then
        birim=$kok/lib/systemd/system/aktarim-servis.service
        if [ -f "$birim" ]; then
            program=$(sed -n 's/^ExecStart=\([^ ]*\).*/\1/p' "$birim" | head -n 1)
            [ -x "$kok$program" ] || hata "unit's ExecStart $program is not in the package"
            grep -qx "User=aktarim-servis" "$birim" || hata "unit runs as another user"
            # The unit's confinement as systemd rates it (0 safest, 10 none).
            if command -v systemd-analyze >/dev/null; then
                puan=$(systemd-analyze security --offline=true --no-pager "$birim" 2>&1 |
                    sed -n 's/.*Overall exposure level for [^:]*: \([0-9.]*\).*/\1/p')
                if [ -z "$puan" ]; then
                    hata "systemd-analyze gave no exposure level for the unit"
                elif awk -v p="$puan" 'BEGIN { exit !(p <= 4.0) }'; then
                    tamam "unit's exposure level $puan (at most 4.0)"
                else
                    hata "unit's exposure level $puan is above 4.0"
                fi
            else
                hata "systemd-analyze is missing (scripts/setup installs systemd)"
            fi
        else
            hata "no systemd unit in the package"
        fi
    fi
    # Units through init-system-helpers, which keep the administrator's choices; systemctl only
    # to reload systemd's view of the units.
    for betik in postinst prerm postrm; do
        grep -v '^[[:space:]]*#' "$kontrol/$betik" | grep -w systemctl | grep -vq daemon-reload &&
            hata "$betik calls systemctl for more than daemon-reload"
    done
    grep -q "deb-systemd-helper update-state" "$kontrol/postinst" || hata "postinst: no deb-systemd-helper"
    grep -q "deb-systemd-invoke stop" "$kontrol/prerm" || hata "prerm: no deb-systemd-invoke stop"
    grep -q "deb-systemd-helper purge" "$kontrol/postrm" || hata "postrm: no deb-systemd-helper purge"
    tamam "aktarim-servis: conffile, maintainer scripts, settings mode, unit"
fi

# The service under systemd with its packaged unit's confinement: the unit copied with the
# extracted program (in a folder of /run, which the confinement leaves readable), a user of its
# own made by systemd for the run (the package's user exists only once it is installed) and a
# state folder of the test's own. Its central database is made first under the same confinement
# (ExecStartPre), in that state folder, which is the one place it may write; then the service must
# answer its health call with 200 and stop on SIGTERM with exit status 0.
servis_systemd() {
    local ad=aktarim-paket-$$ port
    local yer=/run/$ad birim=/run/systemd/system/$ad.service
    # shellcheck disable=SC2064
    trap "systemctl stop $ad.service >/dev/null 2>&1; rm -f $birim; systemctl daemon-reload; rm -rf $yer $gecici" EXIT
    mkdir -m 755 "$yer" && cp -a "$kok/usr" "$yer/"
    openssl req -x509 -newkey rsa:2048 -nodes -keyout "$yer/sunucu.key" -out "$yer/sunucu.crt" \
        -days 1 -subj /CN=127.0.0.1 >/dev/null 2>&1 || { hata "openssl: no certificate"; return; }
    chmod 644 "$yer/sunucu.key"
    port=$((20000 + $$ % 20000))
    while (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null; do port=$((port + 1)); done
    printf '[Servis]\nDinlemeAdresi=127.0.0.1\nPort=%s\nSertifika=sunucu.crt\nAnahtar=sunucu.key\nMerkezVeritabani=/var/lib/%s/AKTARIM.db\n' \
        "$port" "$ad" >"$yer/servis.ini"
    sed -e "s|^ExecStart=.*|ExecStartPre=$yer/usr/bin/aktarim-yonet --ayarlar /var/lib/$ad/Ayarlar.INI olustur --merkez /var/lib/$ad/AKTARIM.db\nExecStart=$yer/usr/bin/aktarim-servis --ayarlar $yer/servis.ini|" \
        -e "s|^User=.*|DynamicUser=yes\nEnvironment=HOME=/var/lib/$ad|" -e '/^Group=/d' \
        -e "s|^StateDirectory=aktarim-servis|StateDirectory=$ad|" \
        -e "s|^ReadWritePaths=/var/lib/aktarim-servis|ReadWritePaths=-/var/lib/$ad|" \
        -e '/^Restart=/d' -e '/^WantedBy=/d' \
        "$kok/lib/systemd/system/aktarim-servis.service" >"$birim"
    systemctl daemon-reload
    if ! systemctl start "$ad.service"; then
        hata "the service did not start under its unit: $(journalctl -b -u "$ad.service" --no-pager -n 30 2>&1)"
        return
    fi
    local yanit="" i
    for i in $(seq 1 50); do
        yanit=$(printf 'GET /v1/saglik HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n' |
            timeout 5 openssl s_client -quiet -connect "127.0.0.1:$port" 2>/dev/null | head -n 1)
        [ -n "$yanit" ] && break
        sleep 0.2
    done
    [[ "$yanit" == "HTTP/1.1 200"* ]] ||
        hata "the confined service's health call: '$yanit': $(journalctl -b -u "$ad.service" --no-pager -n 30 2>&1)"
    systemctl stop "$ad.service"
    local sonuc
    sonuc=$(systemctl show -p Result --value "$ad.service")
    [ "$sonuc" = success ] || hata "the confined service stopped with result $sonuc"
    tamam "aktarim-servis under systemd with its unit's confinement: health 200, stopped cleanly"
}
if [ -n "$SERVIS" ] && [ "$UNIT" = ON ]; then
    if [ ! -d /run/systemd/system ]; then
        echo "SKIP: the service under systemd: systemd does not run here"
    elif [ "$(id -u)" != 0 ]; then
        echo "SKIP: the service under systemd: needs root"
    else
        servis_systemd
    fi
fi

[ $hatalar -eq 0 ] || {
    echo "Packages: checks failed (see FAIL above)" >&2
    exit 1
}
echo "All packages checked."
