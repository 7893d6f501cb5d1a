# SPDX-License-Identifier: MIT
# Prints the packages that a build used, as fields of a Debian .buildinfo:
# Installed-Build-Depends, the installed closure of the packages named (what
# they depend on and pre-depend on, through the packages that provide a
# virtual name, the first installed alternative of each choice), each with
# its exact version; and, when any of them is not Debian's, Not-From-Debian,
# each such package with where apt says it came from and its maintainer. A
# version that Debian has since replaced is in no archive that apt knows
# (Debian's snapshot archive keeps it), and is Debian's when its maintainers
# are those of a version that Debian's archive lists. A package that
# nothing named depends on is left out, so that installing or removing an
# unrelated package changes nothing here.
#
#   python3 cmake/buildinfo.py PACKAGE...
#
# A name is a package of the machine's architecture (or of "all"), or
# name:architecture; one that is not installed stops it.
import re
import subprocess
import sys
import tempfile


def query(*command):
    return subprocess.run(command, check=True, capture_output=True, text=True).stdout


# apt's two queries share one cache of its package lists, which apt would
# otherwise build for each (where its own is off, as in many containers).
apt_cache = tempfile.TemporaryDirectory()
apt = ["apt-cache", "-o", f"Dir::Cache::pkgcache={apt_cache.name}/pkgcache.bin", "-o", "Dir::Cache::srcpkgcache="]
native = query("dpkg", "--print-architecture").strip()
installed = {}  # (name, architecture) -> (version, depends)
provided = {}  # virtual name -> [(name, architecture)]
fields = "${db:Status-Abbrev}\t${Package}\t${Architecture}\t${Version}\t${Depends}, ${Pre-Depends}\t${Provides}\t${Maintainer}\n"
for line in query("dpkg-query", "-W", "-f", fields).splitlines():
    status, name, arch, version, depends, provides, maintainer = line.split("\t")
    if not status.startswith("ii"):
        continue
    installed[(name, arch)] = (version, depends, maintainer)
    for virtual in provides.split(","):
        virtual = virtual.split("(")[0].strip()
        if virtual:
            provided.setdefault(virtual, []).append((name, arch))


def resolve(dependency, arch):
    """The installed package that a dependency's alternative names, if any:
    of the depending package's architecture, else the machine's or "all",
    else any."""
    name, _, wanted = dependency.split("(")[0].strip().partition(":")
    if wanted and wanted != "any":
        arches = [wanted]
    else:
        arches = [arch, native, "all"]
    candidates = [(name, a) for a in arches if (name, a) in installed]
    candidates += [p for p in provided.get(name, []) if p[1] in arches]
    if not candidates and wanted == "any":
        candidates = [key for key in installed if key[0] == name] + provided.get(name, [])
    return candidates[0] if candidates else None


closure = set()
pending = []
for dependency in sys.argv[1:]:
    found = resolve(dependency, native)
    if found is None:
        sys.exit(f"buildinfo.py: {dependency} is not installed")
    pending.append(found)
while pending:
    package = pending.pop()
    if package in closure:
        continue
    closure.add(package)
    for choice in installed[package][1].split(","):
        for alternative in choice.split("|"):
            if not alternative.strip():
                continue
            found = resolve(alternative, package[1] if package[1] != "all" else native)
            if found:
                pending.append(found)
                break


def label(package):
    name, arch = package
    return name if arch in (native, "all") else f"{name}:{arch}"


packages = sorted(closure, key=label)
print("Installed-Build-Depends:")
print(",\n".join(f" {label(p)} (= {installed[p][0]})" for p in packages))

# Where each installed version came from: the archives that apt's policy
# lists under it, or none but dpkg's status file for one installed by hand.
policy = query(*apt, "policy", *(f"{p[0]}:{p[1]}" for p in packages))
origins = {}
current = None
in_installed = False
for line in policy.splitlines():
    if re.match(r"^\S.*:$", line):
        current = line[:-1]
        in_installed = False
    elif re.match(r"^ \*\*\* ", line):
        in_installed = True
        origins[current] = []
    elif re.match(r"^ {5}\S", line):
        in_installed = False
    elif in_installed:
        origins[current].append(line.split(None, 1)[1])


def listed_maintainers(packages):
    """The maintainers of each version of the packages that apt finds in an
    archive or dpkg's status: (name, architecture) -> {version: maintainer}."""
    found = {}
    if not packages:
        return found
    record = {}
    output = query(*apt, "show", *(f"{p[0]}:{p[1]}" for p in packages))
    for line in output.splitlines() + [""]:
        if not line:
            if "Package" in record and "Version" in record:
                key = (record["Package"], record.get("Architecture", native))
                found.setdefault(key, {})[record["Version"]] = record.get("Maintainer")
            record = {}
        elif not line.startswith(" ") and ": " in line:
            field, value = line.split(": ", 1)
            record[field] = value
    return found


def archives_of(package):
    sources = origins.get(f"{package[0]}:{package[1]}", origins.get(package[0], []))
    return [s for s in sources if s != "/var/lib/dpkg/status"]


# A version that the mirror no longer lists is still Debian's when Debian's
# maintainers made it: those of a version that the mirror lists (Debian's
# snapshot archive keeps every version).
unlisted = listed_maintainers([p for p in packages if not archives_of(p)])
foreign = []
for package in packages:
    archives = archives_of(package)
    version, _, maintainer = installed[package]
    if any(re.search(r"//([a-z0-9.-]+\.)?debian\.org/", s) for s in archives):
        continue
    others = dict(unlisted.get((package[0], package[1] if package[1] != "all" else "all"), {}))
    others.pop(version, None)
    if not archives and maintainer in others.values():
        continue
    where = "; ".join(archives) or "in no archive that apt knows"
    foreign.append(f" {label(package)} (= {version}): {where}; maintained by {maintainer}")
if foreign:
    print("Not-From-Debian:")
    print("\n".join(foreign))
