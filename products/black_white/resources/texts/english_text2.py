# Grisella's short texts in English: menu items, tab captions, labels, dialog titles and the
# formats of the read-outs (row -> text; a backslash separates the items of a list).
T = {
0: "Preset",
1: "Preset\\FX1\\Select\\Main\\FX2\\Mask",
2: "Eraser",
3: "Brush",
4: "Preset\\Adjust",
# the eyedropper, cross and brush menus
8: "Polarizer", 9: "Dynamic Contrast", 10: "Tone", 11: "Color", 12: "Bicolor",
14: "Brightness", 15: "Contrast", 16: "Colorkey", 18: "Glow",
19: "Mask Brightness", 20: "Mask Color", 21: "Mask Saturation",
22: "Red", 23: "Green", 24: "Blue",
25: "Aging", 26: "ND-Grad", 27: "Diffusion", 28: "Vignette", 29: "Mask Linear", 30: "Mask Circular",
34: "Open Own Defaults Preset",
38: "Generic", 39: "Other",
# labels of the combo boxes and list bars
40: "Mode", 41: "Controls", 42: "Gradient", 43: "Gradient", 44: "Gradient", 45: "Method", 46: "Type",
47: "On Start Up", 48: "Language", 49: "Edge", 50: "Mask", 51: "Skin",
# the preview tabs' menu, the menu bar and its Help menu
55: "Copy Settings To Preview 1", 56: "Copy Settings To Preview 2", 57: "Copy Settings To Preview 3",
64: "File\\Preset\\Show\\Disable\\Help",
66: "HTML Manual...", 67: "PDF Manual...", 68: "Product Page...", 69: "About...",
75: "Reset Preset Folder",
# slider labels that change with a type
80: "Hue", 81: "Range", 82: "Shadow-Hue", 85: "Amount", 86: "Amount A",
128: "Offset", 129: "Size",
130: "Show All",
# the Reset menu
139: "Default Settings", 140: "Previous Settings", 141: "Own Defaults", 142: "Logged Settings",
143: "Define Own Defaults",
150: "Contrast", 151: "Shadows", 152: "Highlights",
153: "Please choose a color:",
# preset files and the preset list's options
154: "Open Preset...", 155: "Save Preset...", 156: "Open Preset", 157: "Failed to open preset file.",
158: "Save Preset As", 159: "Failed to save preset file.", 160: "Save Preset As...",
161: "Thumbnails", 162: "Icons", 163: "List",
164: "Very Large Thumbs", 165: "Large Thumbs", 166: "Medium Thumbs", 167: "Small Thumbs", 168: "Very Small Thumbs",
169: "Labels",
170: "Multi-CPU Off (%d CPUs)",
171: "Show Blown Highlights",
}
