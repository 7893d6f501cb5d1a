# SPDX-License-Identifier: MIT
# Prints the packages that a build used, as fields of a Debian .buildinfo:
# Installed-Build-Depends, the installed closure of the packages named (what
# they depend on and pre-depend on, through the packages that provide a
# virtual name, the first installed alternative of each choice), each with
# its exact version; and, when any of them is not from a Debian archive,
# Not-From-Debian, each such package with where apt says it came from and
# its maintainer (a version that Debian has since replaced is in no archive
# that apt knows, and is in Debian's snapshot archive). A package that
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


def query(*command):
    return subprocess.run(command, check=True, capture_output=True, text=True).stdout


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
policy = query("apt-cache", "policy", *(f"{p[0]}:{p[1]}" for p in packages))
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
foreign = []
for package in packages:
    sources = origins.get(f"{package[0]}:{package[1]}", origins.get(package[0], []))
    archives = [s for s in sources if s != "/var/lib/dpkg/status"]
    if not any(re.search(r"//([a-z0-9.-]+\.)?debian\.org/", s) for s in archives):
        where = "; ".join(archives) or "in no archive that apt knows"
        version, _, maintainer = installed[package]
        foreign.append(f" {label(package)} (= {version}): {where}; maintained by {maintainer}")
if foreign:
    print("Not-From-Debian:")
    print("\n".join(foreign))
