#!/usr/bin/env bash
# Makes KAVRO's Debian source package (format 3.0 (quilt)) from the working
# tree as it stands: the upstream tarball, and Debian's packaging beside it.
#
#   tools/debian_source_package.sh OUT [RELEASE]
#
# RELEASE (bookworm, trixie; by default this machine's) names the
# distribution in the changelog and the policy version the packaging
# follows. OUT receives kavro_VERSION.orig.tar.xz, kavro_VERSION-1.dsc and
# kavro_VERSION-1.debian.tar.xz, and the unpacked tree kavro-VERSION/.
#
# Upstream keeps the packaging apart, in packaging/debian/, so that the
# upstream tarball stays Debian-neutral (a distribution brings its own
# debian/); it becomes debian/ only in the exported tree. The changelog is
# made from packaging/changelog.in, the one list of changes every package
# reads, and its top entry's date is the time every file of the package gets.
set -euo pipefail
cd "$(dirname "$0")/.."

out=${1:?usage: $0 OUT [RELEASE]}
release=${2:-$(. /etc/os-release && echo "${VERSION_CODENAME:-}")}
case "$release" in
    bookworm) standards=4.6.2 ;;
    trixie) standards=4.7.2 ;;
    *)
        echo "$0: no packaging for the release '$release' (bookworm, trixie)" >&2
        exit 2
        ;;
esac
# A group-writable umask would reach the packages' folders.
umask 022

version=$(sed -n 's/^project(KAVRO VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
tree=kavro-$version
mkdir -p "$out"
out=$(cd "$out" && pwd)
rm -rf "${out:?}/$tree" "$out"/kavro_"$version"[.-]*
mkdir "$out/$tree"

git ls-files -z --cached --others --exclude-standard |
    tar --null --files-from=- --create --file=- |
    tar --extract --file=- --directory="$out/$tree"

# Each upstream version is its first Debian revision, for the release.
sed -e "s/^kavro (@PROJECT_VERSION@) unstable;/kavro ($version) unstable;/" \
    -e "s/^kavro (\([0-9.]*\)) unstable;/kavro (\1-1) $release;/" \
    packaging/changelog.in >"$out/changelog"
epoch=$(dpkg-parsechangelog -l "$out/changelog" -STimestamp)

# The upstream tarball: sorted, one owner, one time, so the same tree makes
# the same bytes.
tar --create --sort=name --owner=0 --group=0 --numeric-owner --mode=go-w,u+w \
    --mtime="@$epoch" --directory="$out" "$tree" |
    xz -6 --threads=1 >"$out/kavro_$version.orig.tar.xz"

cp -r packaging/debian "$out/$tree/debian"
mv "$out/changelog" "$out/$tree/debian/changelog"
sed -i "s/^Standards-Version: .*/Standards-Version: $standards/" "$out/$tree/debian/control"
find "$out/$tree/debian" -exec touch --no-dereference --date="@$epoch" {} +

(cd "$out" && SOURCE_DATE_EPOCH=$epoch dpkg-source --build "$tree") >"$out/dpkg-source.log"
echo "$out/kavro_$version-1.dsc"
