# SPDX-License-Identifier: MIT
"""Writes the Unicode name of the character that each line of the chart
shows, in lower case, a line per code, from the chart as code page 437
shows it (make-page.js --text): for a control code, the character 32 places
higher that its line shows. make-page.js names in these words, for a screen
reader, each character that is no letter or digit.

    python3 character-names.py SHOWN.txt OUTPUT.txt
"""
import sys
import unicodedata


def main():
    shown, output = sys.argv[1:3]
    with open(shown, encoding='utf-8') as chart:
        lines = chart.read().split('\n')[:256]
    with open(output, 'w', encoding='utf-8') as names:
        # A line is its double rule, then its character.
        names.writelines(unicodedata.name(line[1]).lower() + '\n' for line in lines)


if __name__ == '__main__':
    main()
