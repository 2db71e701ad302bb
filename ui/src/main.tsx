import "./theme/fonts.css";
