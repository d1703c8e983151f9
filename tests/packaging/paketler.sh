#!/usr/bin/env bash
# The Debian packages: made by CPack into a scratch folder from the programs already built,
# extracted with dpkg-deb (no root needed) and each program started from the extracted tree with
# --help; the control fields, the desktop entry and icon, and the service's files checked.
# Usage: paketler.sh CPACK CPACK_CONFIG SERVIS UNIT
#   SERVIS: "servis" when the service program is built (its package is made), empty otherwise
#   UNIT:   ON when the service's systemd unit is packaged
set -uo pipefail

CPACK=$1
CONFIG=$2
SERVIS=${3:-}
UNIT=${4:-OFF}

hatalar=0
hata() {
    echo "FAIL: $*" >&2
    hatalar=$((hatalar + 1))
}
tamam() { echo "PASS: $*"; }

for arac in dpkg-deb dpkg-shlibdeps; do
    command -v "$arac" >/dev/null || {
        echo "FAIL: $arac is missing (scripts/setup installs dpkg-dev)" >&2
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

# Each program starts from the extracted tree and prints its help. The programs are stripped.
# program|its help must hold this line (fixed string)
programlar=(
    "usr/bin/aktarim|Kullanım: aktarim [--ayarlar DOSYA]"
    "usr/bin/aktarim-yonet|[--ayarlar <yol>] <komut> [seçenekler]"
)
[ -n "$SERVIS" ] && programlar+=("usr/bin/aktarim-servis|--ayarlar <dosya>")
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
    if command -v file >/dev/null; then
        file -L "$kok/$yol" | grep -q "not stripped" && hata "$yol is not stripped"
    fi
    tamam "$yol --help"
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
        else
            hata "no systemd unit in the package"
        fi
    fi
    tamam "aktarim-servis: conffile, maintainer scripts, settings mode, unit"
fi

[ $hatalar -eq 0 ] || {
    echo "Packages: checks failed (see FAIL above)" >&2
    exit 1
}
echo "All packages checked."
