# Huevara's short texts in English: menu items, tab captions, labels, dialog titles and the
# formats of the read-outs (row -> text; a backslash separates the items of a list).
T = {
0: "Preset",
1: "Preset\\Main\\Select\\FX1\\FX2\\Mask",
2: "Eraser",
3: "Brush",
4: "Preset\\Adjust",
# the eyedropper menu (10 to 24) and the cross menu (25 to 30)
10: "Main - Tone", 11: "Main - Color", 12: "Main - Bicolor", 13: "Main - Saturation",
14: "Select - Brightness", 15: "Select - Contrast", 16: "Select - Hue", 17: "Select - Saturation",
18: "FX2 - Glow",
19: "Mask - Tonal - Brightness", 20: "Mask - Tonal - Color", 21: "Mask - Tonal - Saturation",
22: "Main - Red", 23: "Main - Green", 24: "Main - Blue",
25: "FX1 - Grad", 26: "FX1 - ND-Grad", 27: "FX2 - Diffusion", 28: "FX2 - Vignette",
29: "Mask - Linear", 30: "Mask - Circular",
34: "Open Own Defaults Preset",
38: "Generic", 39: "Other",
# labels of the combo boxes and list bars (42 and 43 label the types of the two gradients, 44
# the diffusion gradient)
40: "Mode", 41: "Controls", 42: "Type", 43: "Type", 44: "Gradient", 45: "Method", 46: "Type",
47: "On Start Up", 48: "Language", 49: "Edge", 50: "Mask", 51: "Skin",
# the preview tabs' menu
55: "Copy Settings To Preview 1", 56: "Copy Settings To Preview 2", 57: "Copy Settings To Preview 3",
# the labels of the linked hue and saturation sliders of the Colorshift
60: "Hue", 61: "Green Hue", 62: "Saturation", 63: "Green Sat",
# the menu bar, the Disable menu with no effect in use and the Help menu
64: "File\\Preset\\Show\\Disable\\Help",
65: "No effect is active",
66: "HTML Manual...", 67: "PDF Manual...", 68: "Product Page...", 69: "About...",
75: "Reset Preset Folder",
# the label of the Grad's Offset slider, linear or circular
128: "Offset", 129: "Size",
130: "Show All",
# the Reset menu
139: "Default Settings", 140: "Previous Settings", 141: "Own Defaults", 142: "Logged Settings",
143: "Define Own Defaults",
# the linked slider pairs: Low Sat. and High Sat., Shadows and Highlights
147: "Balance", 148: "Low Sat.", 149: "High Sat.",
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
